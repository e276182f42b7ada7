#pragma once
// Every window the platform knows: the records by handle, creation order,
// the objects it owns, the dispatch depth and the focus and capture. Not
// for program code.
#include "platform/Window.h"
#include "platform/detail/WindowRecord.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform_detail {

struct WindowState {
    std::unordered_map<HWND, std::unique_ptr<WindowRecord>> records;
    std::vector<HWND> order; // creation order
    std::vector<std::unique_ptr<TWindow>> topLevel;
    std::vector<std::unique_ptr<TWindow>> graveyard;
    int depth = 0;
    HWND focus = 0;
    HWND capture = 0;
};

WindowState& Windows();

} // namespace platform_detail
