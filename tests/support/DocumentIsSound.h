#pragma once
// The edit record's invariants, checked by the engine's tests and its soak
// after every step. Header only: a binary that includes it links the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/ByteKind.h"
#include "engine/EditBuffer.h"
#include "platform/Memory.h"

namespace test_support {

// The record's invariants: the table holds exactly the document, every line
// has a block of its own of LineBlockSize bytes whose text ends inside it on
// a whole character, the cursor and the view's top line stand on lines of
// the document, the cursor agrees with its line and the caret, the input
// automaton is in a state it has, and the block marks lie inside the
// document or are -1.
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
            if (GlobalSize(b.lines[n]) != LineBlockSize) {
                return testing::AssertionFailure() << "line " << n << " has no 150-byte block";
            }
            const BYTE* text = LineText(b, n);
            const void* end = std::memchr(text, 0, LineBlockSize);
            if (end == nullptr) {
                return testing::AssertionFailure() << "line " << n << " not terminated";
            }
            const int length = static_cast<int>(static_cast<const BYTE*>(end) - text);
            if (ByteKind(text, length) == KindSecond) {
                return testing::AssertionFailure()
                       << "line " << n << " ends inside a two-byte character";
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
    if (b.imeCount < 0 || b.imeCount > ImeHistorySize || b.imeState < 0 || b.imeState > 3) {
        return testing::AssertionFailure()
               << "automaton state " << b.imeState << " with " << b.imeCount << " keys";
    }
    for (const int mark : {b.blockFirst, b.blockLast}) {
        if (mark < -1 || mark >= b.lineCount) {
            return testing::AssertionFailure() << "block mark " << mark << " of " << b.lineCount;
        }
    }
    return testing::AssertionSuccess();
}

} // namespace test_support
