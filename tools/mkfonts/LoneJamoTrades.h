#pragma once
// Trades strokes between a lone jamo's glyph and the glyphs it is composed
// with, so that the jamo typed alone looks like itself. A lone ㄱ is drawn with
// the initial glyph of the vertical vowels and a lone ㅏ with the vowel glyph
// of the initials other than ㄱ and ㅋ; the fit cares only for syllables, and
// a stroke that all the initials of a set share beside the vowel may as well
// sit in the vowel: ㅏ alone then shows a stray stroke. Moving such a piece
// out of the one glyph and into the partners that need it (each initial, or
// each vowel, decided on its own) leaves most syllables as they were.
#include <span>
#include <vector>

#include "JamoFit.h"
#include "SourceFont.h"

// A jamo as it is typed alone: the one glyph that draws it, and the source's
// own picture of it.
struct LoneJamo {
    int slot = 0;
    Cell target{};
};

// The compatibility jamo the source draws that compose from a single glyph.
std::vector<LoneJamo> LoneJamoOf(const SourceFont& source);

// Takes out of a lone jamo's glyph each 8-connected piece of ink that none
// of its own strokes run through (those that nearly all its syllables show
// and its partners' syllables do not), each partner glyph (the vowels drawn
// with an initial or a final, the initials drawn with a vowel) taking the
// piece where that scores better, wherever the lone jamo then look more like
// the source's (ShapeAgreement, summed) by more than the samples lose, by the
// fit's score and in plain agreement; until no such trade is left (at most
// maxRounds passes). The samples of keep compose as they did, no glyph inks a
// pixel of its forbidden cell, and none is emptied. Returns how many pieces
// were traded.
int TradeStrokesForLoneJamo(std::span<const FitSample> samples, std::span<const LoneJamo> lone,
                            std::span<const int> keep, HangulGlyphs& glyphs,
                            const FitOptions& options, std::span<const Cell> forbidden = {});
