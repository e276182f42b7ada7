// Finding text by whole characters.
#include "engine/Find.h"

#include <algorithm>
#include <array>

#include "codes/Johab.h"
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

// The initials a lone final stands for, by final index (ㄱ ㄲ ㄳ ... ㅎ):
// initial indices (ㄱ 1 ... ㅎ 19), the second 0 for a single consonant.
struct FinalAsInitials {
    signed char first;
    signed char second;
};
// clang-format off
constexpr std::array<FinalAsInitials, FinalCount + 1> FinalInitials = {{
    {0, 0},
    {1, 0},  {2, 0},  {1, 10},  // ㄱ ㄲ ㄳ
    {3, 0},  {3, 13}, {3, 19},  // ㄴ ㄵ ㄶ
    {4, 0},  {6, 0},            // ㄷ ㄹ
    {6, 1},  {6, 7},  {6, 8},  {6, 10}, {6, 17}, {6, 18}, {6, 19}, // ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ
    {7, 0},  {8, 0},  {8, 10},  // ㅁ ㅂ ㅄ
    {10, 0}, {11, 0}, {12, 0}, {13, 0}, {15, 0}, // ㅅ ㅆ ㅇ ㅈ ㅊ
    {16, 0}, {17, 0}, {18, 0}, {19, 0},          // ㅋ ㅌ ㅍ ㅎ
}};
// clang-format on

WORD CodeAt(std::string_view text, std::size_t i) {
    return JohabValue(static_cast<BYTE>(text[i]), static_cast<BYTE>(text[i + 1]));
}

// A consonant alone: an initial with neither vowel nor final.
bool IsLoneInitial(WORD code) {
    return IsValidJohab(code) && InitialField(code) != InitialFill &&
           VowelField(code) == VowelFill && FinalField(code) == FinalFill;
}

// A whole syllable: an initial and a vowel.
bool IsSyllable(WORD code) {
    return IsValidJohab(code) && InitialField(code) != InitialFill && VowelField(code) != VowelFill;
}

bool SameCharAt(std::string_view here, std::size_t j, std::string_view pattern,
                const FindOptions& options) {
    if (static_cast<unsigned char>(pattern[j]) < 0x80) {
        return options.ignoreCase ? Folded(here[j]) == Folded(pattern[j]) : here[j] == pattern[j];
    }
    if (here[j] == pattern[j] && here[j + 1] == pattern[j + 1]) {
        return true;
    }
    if (!options.initials || static_cast<unsigned char>(here[j]) < 0x80) {
        return false;
    }
    const WORD p = CodeAt(pattern, j);
    const WORD t = CodeAt(here, j);
    return IsLoneInitial(p) && IsSyllable(t) && InitialField(t) == InitialField(p);
}

// The first match at or after from, or -1.
int FirstIn(std::string_view line, int from, std::string_view pattern, const FindOptions& options) {
    for (std::size_t i = 0; i + pattern.size() <= line.size();
         i += static_cast<std::size_t>(CharWidth(line, i))) {
        if (static_cast<int>(i) >= from && MatchesAt(line, static_cast<int>(i), pattern, options)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The last match at or after from and before to, or -1.
int LastIn(std::string_view line, int from, int to, std::string_view pattern,
           const FindOptions& options) {
    int found = -1;
    for (std::size_t i = 0; i + pattern.size() <= line.size() && static_cast<int>(i) < to;
         i += static_cast<std::size_t>(CharWidth(line, i))) {
        if (static_cast<int>(i) >= from && MatchesAt(line, static_cast<int>(i), pattern, options)) {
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
    FindOptions options;
    options.ignoreCase = ignoreCase;
    return MatchesAt(line, col, pattern, options);
}

bool MatchesAt(std::string_view line, int col, std::string_view pattern,
               const FindOptions& options) {
    if (pattern.empty() || col < 0 ||
        static_cast<std::size_t>(col) + pattern.size() > line.size()) {
        return false;
    }
    const std::string_view here = line.substr(static_cast<std::size_t>(col), pattern.size());
    if (!options.ignoreCase && !options.initials) {
        return here[0] == pattern[0] && here == pattern;
    }
    // Only one-byte characters fold: a second byte that looks like a letter
    // is part of a Korean character. Pattern and text go character by
    // character together, as neither one-byte nor two-byte characters match
    // the other kind.
    for (std::size_t j = 0; j < pattern.size(); ++j) {
        if (!SameCharAt(here, j, pattern, options)) {
            return false;
        }
        if (static_cast<unsigned char>(pattern[j]) >= 0x80) {
            ++j;
        }
    }
    return true;
}

std::string SearchPattern(std::string_view pattern, const FindOptions& options) {
    std::string searched;
    searched.reserve(pattern.size() * 2);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (static_cast<unsigned char>(pattern[i]) < 0x80 || i + 1 >= pattern.size()) {
            searched.push_back(pattern[i]);
            continue;
        }
        const WORD code = CodeAt(pattern, i++);
        // Consonants without a vowel: the automaton puts a second consonant
        // typed after a first into the same code as its final (ㅎ then ㄱ is
        // one code), so the initial and the final each stand for syllables.
        const bool consonants =
            IsValidJohab(code) && VowelField(code) == VowelFill &&
            (InitialField(code) != InitialFill || FinalField(code) != FinalFill);
        if (!options.initials || !consonants) {
            searched.append(pattern.substr(i - 1, 2));
            continue;
        }
        const FinalAsInitials f = FinalInitials[static_cast<std::size_t>(
            JohabFinalIndex[static_cast<std::size_t>(FinalField(code))])];
        const int first = JohabInitialIndex[static_cast<std::size_t>(InitialField(code))];
        for (const int initial : {first, static_cast<int>(f.first), static_cast<int>(f.second)}) {
            if (initial != 0) {
                const WORD lone = JohabFromIndices(initial, 0, 0);
                searched.push_back(static_cast<char>(HighByte(lone)));
                searched.push_back(static_cast<char>(LowByte(lone)));
            }
        }
    }
    return searched;
}

FindPlace FindInDocument(const TEditBuffer& buffer, std::string_view pattern, int line, int col,
                         const FindOptions& options) {
    const int n = buffer.lineCount;
    if (!IsWholeText(pattern) || n < 1) {
        return {};
    }
    line = std::clamp(line, 0, n - 1);
    const std::string searched = SearchPattern(pattern, options);
    pattern = searched;
    if (!options.backward) {
        const int from = options.skipCurrent ? col + 1 : col;
        if (const int c = FirstIn(LineBytes(buffer, line), from, pattern, options); c >= 0) {
            return At(line, c, false);
        }
        for (int k = 1; k < n; ++k) {
            const int l = (line + k) % n;
            if (const int c = FirstIn(LineBytes(buffer, l), 0, pattern, options); c >= 0) {
                return At(l, c, line + k >= n);
            }
        }
        // Nothing at or after from: a match of the start line lies before it.
        if (const int c = FirstIn(LineBytes(buffer, line), 0, pattern, options); c >= 0) {
            return At(line, c, true);
        }
        return {};
    }
    if (const int c = LastIn(LineBytes(buffer, line), 0, col, pattern, options); c >= 0) {
        return At(line, c, false);
    }
    for (int k = 1; k < n; ++k) {
        const int l = (line - k + n) % n;
        if (const int c = LastIn(LineBytes(buffer, l), 0, LineBlockSize, pattern, options);
            c >= 0) {
            return At(l, c, line - k < 0);
        }
    }
    if (const int c = LastIn(LineBytes(buffer, line), col, LineBlockSize, pattern, options);
        c >= 0) {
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
    FinishComposition(buffer, window);
    const FindPlace place = FindInDocument(buffer, pattern, buffer.curLine, buffer.curCol, options);
    if (place.Found()) {
        ShowFound(buffer, window, place.line, place.col,
                  static_cast<int>(SearchPattern(pattern, options).size()));
    }
    return place;
}
