#pragma once
// Converting Hangul to Hanja and back with the Hanja key: what the key
// converts (the word before the cursor, a syllable in composition with it, or
// a marked block's first word), the candidates the dictionary has for it, and
// writing the one chosen into the document.
#include <string>
#include <vector>

#include "codes/HanjaDictionary.h"
#include "engine/EditBuffer.h"
#include "platform/Types.h"

// The longest word looked up, in characters.
inline constexpr int HanjaWordLimit = 12;

// A run of Hangul syllables, or of KS Hanja, in one line.
struct HanjaTarget {
    int16 line = -1;
    int16 col = 0;       // where the run starts in the line
    std::string text;    // its bytes, a syllable in composition included
    bool toHanja = true; // Hangul to Hanja; false: Hanja back to Hangul
    bool anchoredAtEnd =
        true;               // words end where it ends (at the cursor), else begin where it begins
    bool composing = false; // its last syllable is still in composition

    [[nodiscard]] bool Found() const { return line >= 0; }
};

// What the Hanja key converts, in this order: the syllable in composition
// with the syllables before it; a marked block's first word when the cursor
// has left the block (as marking with Shift+Down leaves it); the run that
// ends at the cursor; the run that begins there; the block's first word.
// Not Found() when there is none.
[[nodiscard]] HanjaTarget FindHanjaTarget(const TEditBuffer& buffer);

// One candidate: replacement for the `original` bytes at offset of the
// target's text; meaning as the dictionary gives it ("" for none).
struct HanjaChoice {
    int offset = 0;
    std::string original;
    std::string replacement;
    std::string meaning;
};

// The candidates for a target: the longest word of the dictionary first,
// then shorter ones, then each character of the longest word found (or of
// the character at the anchor when no word is) alone.
[[nodiscard]] std::vector<HanjaChoice> HanjaChoices(const HanjaDictionary& dictionary,
                                                    const HanjaTarget& target);

// Writes the choice into the document: a syllable in composition is written
// first, the cursor stays behind the run when it stood there, the line is
// repainted. 0 (nothing changed but the composition) when the line no longer
// holds the original or has no room for the replacement.
int ApplyHanjaChoice(TEditBuffer& buffer, HWND window, const HanjaTarget& target,
                     const HanjaChoice& choice);
