#pragma once
// Thins the fitted glyphs of a face whose strokes the fit still draws two
// pixels wide: the choice of side is made once for each glyph, from all the
// syllables drawn with it, so a jamo keeps one shape wherever it stands.
#include <span>

#include "JamoFit.h"

// cores[k] is samples[k]'s picture cut at a darker level: of an initial's or a
// final's stroke two pixels wide, the side that fewer of its syllables' cores
// have goes, where most of them lack it (StrokeThinning.h). The vowels keep
// theirs: thinned, ㅛ's short strokes let 쇼 read as 소.
void ThinGlyphs(std::span<const FitSample> samples, std::span<const Cell> cores,
                const SlotMask& free, HangulGlyphs& glyphs);
