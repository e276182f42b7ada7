#pragma once
// Shared by the navigation, block and clipboard tests: numbered documents,
// putting the cursor anywhere in the view, and the record's invariants
// (DocumentIsSound.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "TestWindow.h"
#include "engine/ByteKind.h"
#include "engine/Caret.h"
#include "engine/EditBuffer.h"
#include "platform/ScrollBar.h"
#include "platform/Window.h"

#include "DocumentIsSound.h"

namespace navigation_test {

// "L0", "L1", ...: every line tells where it came from.
inline std::vector<std::string> NumberedLines(int count, std::string_view prefix = "L") {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        lines.push_back(std::string(prefix) + std::to_string(n));
    }
    return lines;
}

// The cursor on column of line, the caret on caretRow (the view's top line
// follows) and the view scrolled to leftCol, as the keys would leave it.
inline void GoTo(TestWindow& window, int line, int column, int caretRow, int leftCol = 0) {
    TEditBuffer& b = window.Buffer();
    b.curLine = static_cast<int16>(line);
    b.caretRow = static_cast<int16>(caretRow);
    b.topLine = static_cast<int16>(line - caretRow);
    b.leftCol = static_cast<int16>(leftCol);
    MakeLineCurrent(b, line);
    b.curLen = LineLength(b.curText);
    b.caretCol = static_cast<int16>(column - leftCol);
    b.curCol = static_cast<int16>(std::min<int>(column, b.curLen));
    SetScrollPos(window.HWindow, SB_VERT, b.topLine, TRUE);
    SetScrollPos(window.HWindow, SB_HORZ, b.leftCol, TRUE);
    PlaceCaret(b, window.HWindow);
    window.Repaint();
}

inline void Mark(TEditBuffer& b, int first, int last) {
    b.blockOn = 1;
    b.blockFirst = static_cast<int16>(first);
    b.blockLast = static_cast<int16>(last);
}

using test_support::DocumentIsSound;

} // namespace navigation_test
