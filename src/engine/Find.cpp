// Finding text by whole characters.
#include "engine/Find.h"

#include <algorithm>

#include "engine/Block.h"
#include "engine/Caret.h"
#include "engine/ViewJump.h"
#include "platform/Platform.h"

namespace {

// The width of the character that starts at byte i of a line: the walk of
// ByteKind, taken one character at a time so a line is walked only once.
int CharWidth(std::string_view line, std::size_t i) {
    // A high byte with nothing after it counts as one byte wide, so the walk ends exactly at the
    // line's end.
    return static_cast<unsigned char>(line[i]) >= 0x80 && i + 1 < line.size() ? 2 : 1;
}

char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The first match at or after from, or -1.
int FirstIn(std::string_view line, int from, std::string_view pattern, bool ignoreCase) {
    // The walk starts at byte 0 even when from lies further on, because only counting from the
    // line's start tells a first byte from a second one. In B0 A1 B0 A1 it stops at 0 and 2, so
    // the pattern A1 B0 at byte 1 is never tried.
    for (std::size_t i = 0; i + pattern.size() <= line.size();
         i += static_cast<std::size_t>(CharWidth(line, i))) {
        if (static_cast<int>(i) >= from &&
            MatchesAt(line, static_cast<int>(i), pattern, ignoreCase)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The last match at or after from and before to, or -1.
int LastIn(std::string_view line, int from, int to, std::string_view pattern, bool ignoreCase) {
    // Characters cannot be told apart walking backward, so this goes forward and keeps overwriting
    // the result. The limit to applies to a match's start, not its end: for "ab" in "abab" with to
    // 2, the answer is 0.
    int found = -1;
    for (std::size_t i = 0; i + pattern.size() <= line.size() && static_cast<int>(i) < to;
         i += static_cast<std::size_t>(CharWidth(line, i))) {
        if (static_cast<int>(i) >= from &&
            MatchesAt(line, static_cast<int>(i), pattern, ignoreCase)) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

FindPlace At(int line, int col, bool wrapped) {
    return {static_cast<int16>(line), static_cast<int16>(col), wrapped};
}

} // namespace

// An empty slot yields a null pointer with length 0, which is a valid empty view. The view points
// into the line's own block, so it must not outlive a change to that line.
std::string_view LineBytes(const TEditBuffer& buffer, int n) {
    const BYTE* text = LineText(buffer, n);
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(LineLength(text))};
}

bool IsWholeText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            if (i + 1 >= text.size()) {
                return false;
            }
            i += 2;
        } else {
            // Line text ends at its first zero, so a pattern with a zero character could never
            // match.
            if (text[i] == 0) {
                return false;
            }
            ++i;
        }
    }
    return !text.empty();
}

bool MatchesAt(std::string_view line, int col, std::string_view pattern, bool ignoreCase) {
    if (pattern.empty() || col < 0 ||
        static_cast<std::size_t>(col) + pattern.size() > line.size()) {
        return false;
    }
    const std::string_view here = line.substr(static_cast<std::size_t>(col), pattern.size());
    if (!ignoreCase) {
        return here[0] == pattern[0] && here == pattern;
    }
    // Only one-byte characters fold: a second byte that looks like a letter
    // is part of a Korean character.
    for (std::size_t j = 0; j < pattern.size(); ++j) {
        // The pattern decides the width here. Reading j + 1 relies on a pattern that passed
        // IsWholeText. Bytes 88 41 and 88 61 stay different, although 41 and 61 alone would fold
        // together.
        if (static_cast<unsigned char>(pattern[j]) >= 0x80) {
            if (here[j] != pattern[j] || here[j + 1] != pattern[j + 1]) {
                return false;
            }
            ++j;
        } else if (Folded(here[j]) != Folded(pattern[j])) {
            return false;
        }
    }
    return true;
}

// Searches in three stages: the start line on the near side of col, then the other lines in order,
// then the start line once more. The first hit ends the search.
FindPlace FindInDocument(const TEditBuffer& buffer, std::string_view pattern, int line, int col,
                         const FindOptions& options) {
    const int n = buffer.lineCount;
    if (!IsWholeText(pattern) || n < 1) {
        return {};
    }
    line = std::clamp(line, 0, n - 1);
    const bool fold = options.ignoreCase;
    if (!options.backward) {
        // col + 1 may fall inside a two-byte character; FirstIn tests character starts only, so it
        // goes on to the next one.
        const int from = options.skipCurrent ? col + 1 : col;
        if (const int c = FirstIn(LineBytes(buffer, line), from, pattern, fold); c >= 0) {
            return At(line, c, false);
        }
        for (int k = 1; k < n; ++k) {
            const int l = (line + k) % n;
            if (const int c = FirstIn(LineBytes(buffer, l), 0, pattern, fold); c >= 0) {
                return At(l, c, line + k >= n);
            }
        }
        // Nothing at or after from: a match of the start line lies before it.
        if (const int c = FirstIn(LineBytes(buffer, line), 0, pattern, fold); c >= 0) {
            return At(line, c, true);
        }
        return {};
    }
    if (const int c = LastIn(LineBytes(buffer, line), 0, col, pattern, fold); c >= 0) {
        return At(line, c, false);
    }
    for (int k = 1; k < n; ++k) {
        const int l = (line - k + n) % n;
        if (const int c = LastIn(LineBytes(buffer, l), 0, LineBlockSize, pattern, fold); c >= 0) {
            return At(l, c, line - k < 0);
        }
    }
    // Covers the part the first stage left out, including a match right at col, which therefore
    // counts as wrapped.
    if (const int c = LastIn(LineBytes(buffer, line), col, LineBlockSize, pattern, fold); c >= 0) {
        return At(line, c, true);
    }
    return {};
}

void ShowFound(TEditBuffer& buffer, HWND window, int line, int col, int length) {
    const int rows = std::max<int>(buffer.winRows, 0);
    if (line < buffer.topLine || line > buffer.topLine + rows) {
        buffer.topLine = static_cast<int16>(std::max(0, line - rows / 2));
    }
    const int cols = std::max<int>(buffer.winCols, 1);
    if (col < buffer.leftCol || col + length > buffer.leftCol + cols) {
        // Leaves about a third of the window free after the match: with 30 columns, col 50 and
        // length 4, left is 34. The min below keeps the match's start in view when the pattern is
        // wider than the window.
        const int left =
            std::clamp(col + length - cols + cols / 3, 0, std::max<int>(buffer.hScrollMax, 0));
        buffer.leftCol = static_cast<int16>(std::min(left, col));
    }
    buffer.caretRow = static_cast<int16>(line - buffer.topLine);
    // Has to come before curCol is set, since curCol is limited by the new line's curLen.
    MakeCursorLine(buffer, line);
    buffer.curCol = static_cast<int16>(std::min<int>(col, buffer.curLen));
    buffer.caretCol = static_cast<int16>(buffer.curCol - buffer.leftCol);
    buffer.blockFirst = buffer.blockLast = static_cast<int16>(line);
    buffer.blockOn = 1;
    ShowJumpedView(buffer, window);
}

FindPlace FindText(TEditBuffer& buffer, HWND window, std::string_view pattern,
                   const FindOptions& options) {
    // Comes before curLine and curCol are read, so the search starts from the state it leaves
    // behind.
    FinishComposition(buffer, window);
    const FindPlace place = FindInDocument(buffer, pattern, buffer.curLine, buffer.curCol, options);
    if (place.Found()) {
        ShowFound(buffer, window, place.line, place.col, static_cast<int>(pattern.size()));
    }
    return place;
}
