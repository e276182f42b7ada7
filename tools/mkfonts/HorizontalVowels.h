#pragma once
// Keeps the glyphs of the horizontal vowels (ㅗ ㅛ ㅜ ㅠ ㅡ) below the initial
// above them. Each such vowel glyph is drawn with a different initial glyph
// set than the vertical vowels, but with every initial: a fit left free puts
// into it whatever the initials above share there, and where the initial
// stands a row higher or lower from vowel to vowel (UnPilgi's ㅇ and ㄴ over
// ㅜ and ㅡ with a final), the initial's glyph keeps a stub and 눈 and 운 draw
// the vowel's share of the other initials over their own.
#include <span>
#include <vector>

#include "JamoFit.h"

// Adds to forbidden (one cell a glyph, grown
// to every glyph when empty) the rows of each horizontal vowel glyph above its
// bar: the row most of its syllables draw their longest run on, less one for
// ㅜ, ㅠ and ㅡ and less three for the stems of ㅗ and ㅛ. Returns how many
// vowel glyphs were held.
int KeepHorizontalVowelsLow(std::span<const FitSample> samples, std::vector<Cell>& forbidden);
