#include "host/qt/NearestScale.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qthost {
namespace {

// Each pixel written Z times; the common zooms get a loop the compiler
// unrolls.
template <int Z>
void ExpandWhole(const std::uint32_t* in, int left, int right, std::uint32_t* o) {
    for (int sx = left; sx < right; ++sx) {
        const std::uint32_t p = in[sx];
        for (int k = 0; k < Z; ++k) {
            *o++ = p;
        }
    }
}

// One source row enlarged into [o, end); the last block may be cut short.
void ExpandRow(const std::uint32_t* in, int left, int right, std::uint32_t* o,
               std::uint32_t* const end, int zoom) {
    if (end - o == static_cast<std::ptrdiff_t>(right - left) * zoom) {
        switch (zoom) {
        case 2:
            ExpandWhole<2>(in, left, right, o);
            return;
        case 3:
            ExpandWhole<3>(in, left, right, o);
            return;
        case 4:
            ExpandWhole<4>(in, left, right, o);
            return;
        default:
            break;
        }
    }
    for (int sx = left; sx < right && o < end; ++sx) {
        const std::uint32_t p = in[sx];
        const auto n = std::min<std::ptrdiff_t>(zoom, end - o);
        for (std::ptrdiff_t k = 0; k < n; ++k) {
            *o++ = p;
        }
    }
}

} // namespace

void ScaleNearest(const PixelView& source, const PixelTarget& target, int x, int y, int w, int h,
                  int zoom) {
    if (source.empty() || target.pixels == nullptr) {
        return;
    }
    zoom = std::max(zoom, 1);
    // Clip to the source, then to what the target can hold at this zoom.
    int left = std::max(x, 0);
    int top = std::max(y, 0);
    int right = std::min({x + w, source.width, (target.width + zoom - 1) / zoom});
    int bottom = std::min({y + h, source.height, (target.height + zoom - 1) / zoom});
    if (left >= right || top >= bottom) {
        return;
    }
    const int targetLeft = left * zoom;
    const int targetRight = std::min(right * zoom, target.width);
    const auto rowBytes =
        static_cast<std::size_t>(targetRight - targetLeft) * sizeof(std::uint32_t);
    // An indexed row is looked up into 32-bit pixels first.
    std::vector<std::uint32_t> looked(source.indices != nullptr ? static_cast<std::size_t>(right)
                                                                : 0);
    for (int sy = top; sy < bottom; ++sy) {
        const std::uint32_t* in = source.pixels + static_cast<std::ptrdiff_t>(sy) * source.stride;
        if (source.indices != nullptr) {
            const std::uint8_t* row =
                source.indices + static_cast<std::ptrdiff_t>(sy) * source.stride;
            for (int sx = left; sx < right; ++sx) {
                looked[static_cast<std::size_t>(sx)] = source.palette[row[sx]];
            }
            in = looked.data();
        }
        const int firstRow = sy * zoom;
        std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(firstRow) * target.stride;
        if (zoom == 1) {
            std::memcpy(out + left, in + left, rowBytes);
            continue;
        }
        ExpandRow(in, left, right, out + targetLeft, out + targetRight, zoom);
        // The other rows of this block are the same row again.
        const int lastRow = std::min(firstRow + zoom, target.height);
        for (int ty = firstRow + 1; ty < lastRow; ++ty) {
            std::memcpy(target.pixels + static_cast<std::ptrdiff_t>(ty) * target.stride +
                            targetLeft,
                        out + targetLeft, rowBytes);
        }
    }
}

} // namespace qthost
