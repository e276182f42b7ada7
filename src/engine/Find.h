#pragma once
// Finding text in a document: Korean, Latin or mixed Johab text matched by
// whole characters only, so that the second byte of one character and the
// first byte of the next never make a match; Latin letters optionally without
// regard to case, and optionally a consonant standing for every syllable it
// begins (ㅎㄱ finds 한국 and 학교). The search runs across lines and wraps
// around the document.
#include <string>
#include <string_view>

#include "engine/EditBuffer.h"
#include "platform/Types.h"

struct FindOptions {
    bool backward = false;
    bool ignoreCase = false; // Latin letters only
    // Forward: a match right at the cursor does not count (find next).
    bool skipCurrent = false;
    // A lone consonant of the pattern matches every syllable that begins with
    // it (and itself); a syllable of the pattern still matches only itself.
    bool initials = false;
};

// Where a match starts; line -1 when there is none.
struct FindPlace {
    int16 line = -1;
    int16 col = -1;
    bool wrapped = false; // found only after passing the document's end (or start)

    [[nodiscard]] bool Found() const { return line >= 0; }
};

// A pattern to look for: not empty, and its last character whole.
[[nodiscard]] bool IsWholeText(std::string_view text);

// Whether pattern stands at byte col of line, col being the start of a
// character of the line.
[[nodiscard]] bool MatchesAt(std::string_view line, int col, std::string_view pattern,
                             bool ignoreCase);
// The same under all the options; pattern as SearchPattern gives it.
[[nodiscard]] bool MatchesAt(std::string_view line, int col, std::string_view pattern,
                             const FindOptions& options);

// The pattern as the search matches it: with initials, each code of
// consonants without a vowel becomes one lone initial per consonant (typed
// ㅎ then ㄱ, the automaton makes one code of initial ㅎ and final ㄱ; a final
// ㄳ is ㄱ and ㅅ), so that a match is exactly as long as the pattern.
[[nodiscard]] std::string SearchPattern(std::string_view pattern, const FindOptions& options);

// The match nearest to (line, col) in the direction of the options: forward
// from col on (after it with skipCurrent), backward strictly before col.
[[nodiscard]] FindPlace FindInDocument(const TEditBuffer& buffer, std::string_view pattern,
                                       int line, int col, const FindOptions& options);

// Searches from the cursor (a syllable in composition is finished first) and
// shows what it found: the cursor on its start, the view moved to show it,
// and its line marked as the block. Nothing moves when nothing is found.
FindPlace FindText(TEditBuffer& buffer, HWND window, std::string_view pattern,
                   const FindOptions& options);

// The cursor on column col of line, the view moved to show length columns
// from there, the line marked; repaints.
void ShowFound(TEditBuffer& buffer, HWND window, int line, int col, int length);

// The text of line n as a view of its bytes.
[[nodiscard]] std::string_view LineBytes(const TEditBuffer& buffer, int n);
