#pragma once
// Gives the short stem of ㅗ ㅛ ㅜ ㅠ with a final a second row, away from the
// bar. With a final, these vowels and ㅡ are drawn beside one initial set and
// over one final set, and the fit left the bar in those shared glyphs, a row
// of it in the initials and the next in the finals: a bar two rows thick that
// all five show alike, beside which the stem kept a single pixel (문 leaned
// to 믄, 온 to 은, a pixel apart). The vowel's own glyph can only add ink, so
// its stem grows a row past its end: ㅜ's into the gap above the final, ㅗ's
// into the gap under the initial.
#include <string_view>

#include "JamoFit.h"

// For each of vowels (compatibility jamo ㅗ ㅛ ㅜ ㅠ; others are left), its two
// glyphs drawn with a final copy their end row away from the bar (the top
// row of ㅗ and ㅛ, the bottom of ㅜ and ㅠ) one row further, where that row
// is blank in the glyph and inside the cell. Changes only the glyphs of free;
// returns how many changed.
int LengthenVowelStems(std::u32string_view vowels, const SlotMask& free, HangulGlyphs& glyphs);
