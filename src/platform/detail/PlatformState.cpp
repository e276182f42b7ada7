/*
 * Builds the single shared state on first use and returns it.
 */
#include "platform/detail/PlatformState.h"

namespace platform_detail {

PlatformState& State() {
    static PlatformState state;
    return state;
}

} // namespace platform_detail
