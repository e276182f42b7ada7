#pragma once
// Gives a lone vowel back the horizontal bar that the fit left to the
// initials beside it. In faces whose bar of ㅜ and ㅠ stands a row higher or
// lower from initial to initial, every initial of the set drawn with the vowel
// carries its own bar and the vowel glyph none: composed syllables match, but
// ㅜ typed alone shows a bare stem. The vowel glyph then takes the bar that
// most of its syllables show, and the initials drawn beside it are fitted
// again with the vowel held as it is.
#include <span>
#include <string_view>

#include "JamoFit.h"

// The bar of the lone glyph of vowel (a compatibility jamo, ㅏ-ㅣ): on the row where most
// of its syllables (weighted) have a run of at least minimumRun pixels across
// the vowel's short stem, the pixels that most of those syllables' runs cover,
// joined to the stem below. Blank when no syllable shows such a run.
Cell LoneVowelBar(std::span<const FitSample> samples, const HangulGlyphs& glyphs, char32_t vowel);

// Draws the bar of each of vowels (ㅏ-ㅣ), in order, into its lone glyph,
// then fits the initials drawn with those glyphs again (forbidden as in
// FitJamo). Returns how many vowels changed.
int DrawLoneVowelBars(std::u32string_view vowels, std::span<const FitSample> samples,
                      HangulGlyphs& glyphs, const FitOptions& options,
                      std::span<const Cell> forbidden);

// The same for the glyphs of vowel set `set` (0-3), drawn with a final or
// beside ㄱ and ㅋ, whose bar may wander as the lone one's: beside ㄱ with a
// final, ㅝ's bar stood a row lower under ㅋ than under ㄱ, the glyph kept
// its right half, and 권 read as 건.
Cell VowelBar(std::span<const FitSample> samples, const HangulGlyphs& glyphs, char32_t vowel,
              int set);
int DrawVowelBars(std::u32string_view vowels, int set, std::span<const FitSample> samples,
                  HangulGlyphs& glyphs, const FitOptions& options, std::span<const Cell> forbidden);

// The shortest run of ink a row must have to count as a vowel's bar.
inline constexpr int MinimumBarRun = 5;
