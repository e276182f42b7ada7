#pragma once
// Shared by the navigation, block and clipboard tests: numbered documents,
// putting the cursor anywhere in the view, and the record's invariants.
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

// The record's invariants: the table holds exactly the document, every line
// block belongs to one line and ends inside it, the cursor and the view's top
// line stand on lines of the document, the cursor agrees with its line and
// the caret, and the block marks lie inside the document or are -1.
inline testing::AssertionResult DocumentIsSound(const TEditBuffer& b) {
    if (b.lineCount < 1 || b.lineCount > MaxLines) {
        return testing::AssertionFailure() << "lineCount " << b.lineCount;
    }
    if (b.curLine < 0 || b.curLine >= b.lineCount || b.topLine >= b.lineCount) {
        return testing::AssertionFailure() << "curLine " << b.curLine << " topLine " << b.topLine
                                           << " of " << b.lineCount << " lines";
    }
    for (int n = 0; n < MaxLines; ++n) {
        if ((b.lines[n] != 0) != (n < b.lineCount)) {
            return testing::AssertionFailure() << "slot " << n << " of " << b.lineCount;
        }
        if (n < b.lineCount) {
            const BYTE* text = LineText(b, n);
            if (std::memchr(text, 0, LineBlockSize) == nullptr) {
                return testing::AssertionFailure() << "line " << n << " not terminated";
            }
        }
    }
    std::vector<HGLOBAL> blocks(b.lines.begin(), b.lines.begin() + b.lineCount);
    std::sort(blocks.begin(), blocks.end());
    if (const auto twice = std::adjacent_find(blocks.begin(), blocks.end());
        twice != blocks.end()) {
        return testing::AssertionFailure() << "one line block in two slots";
    }
    if (b.curText != LineText(b, b.curLine)) {
        return testing::AssertionFailure() << "curText is not line " << b.curLine;
    }
    if (b.curLen != LineLength(b.curText)) {
        return testing::AssertionFailure() << "curLen " << b.curLen;
    }
    if (b.curLine != b.topLine + b.caretRow || b.topLine < 0 || b.caretRow < 0) {
        return testing::AssertionFailure()
               << "curLine " << b.curLine << " topLine " << b.topLine << " caretRow " << b.caretRow;
    }
    const int column = b.leftCol + b.caretCol;
    const int expected = std::min(column, static_cast<int>(b.curLen));
    if (b.curCol != expected || b.curCol < 0) {
        return testing::AssertionFailure()
               << "curCol " << b.curCol << " column " << column << " curLen " << b.curLen;
    }
    if (b.curCol < b.curLen && ByteKind(b.curText, b.curCol) == KindSecond) {
        return testing::AssertionFailure() << "curCol " << b.curCol << " on a second byte";
    }
    if (b.imeCount < 0 || b.imeCount > ImeHistorySize) {
        return testing::AssertionFailure() << "imeCount " << b.imeCount;
    }
    for (const int mark : {b.blockFirst, b.blockLast}) {
        if (mark < -1 || mark >= b.lineCount) {
            return testing::AssertionFailure() << "block mark " << mark << " of " << b.lineCount;
        }
    }
    return testing::AssertionSuccess();
}

} // namespace navigation_test
