#pragma once
// Keeps the glyphs of the horizontal vowels (ㅗ ㅛ ㅜ ㅠ ㅡ) below the initial
// above them, and those of the compound vowels (ㅘ ㅙ ㅚ ㅝ ㅞ ㅟ ㅢ) below it
// left of their stem. Each such vowel glyph is drawn with a different initial
// glyph set than the vertical vowels, but with every initial: a fit left free
// puts into it whatever the initials above share there, and where the initial
// stands a row higher or lower from vowel to vowel (UnPilgi's ㅇ and ㄴ over
// ㅜ and ㅡ with a final), the initial's glyph keeps a stub and 눈 and 운 draw
// the vowel's share of the other initials over their own (ㅝ's stub under
// ㅁ, ㄷ, ㅇ and ㅍ drew 뭔, 둰, 원 and 풘 alike).
#include <span>
#include <vector>

#include "JamoFit.h"

// Adds to forbidden (one cell a glyph, grown
// to every glyph when empty) the rows of each horizontal vowel glyph above its
// bar: the row most of its syllables draw their longest run on, less one for
// ㅜ, ㅠ and ㅡ and less three for the stems of ㅗ and ㅛ. A compound vowel is
// held so in the columns left of a column before its first stem (the leftmost
// column most of its syllables ink on half the rows), its bar sought there.
// Returns how many vowel glyphs were held.
int KeepHorizontalVowelsLow(std::span<const FitSample> samples, std::vector<Cell>& forbidden);
