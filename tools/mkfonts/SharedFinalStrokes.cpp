#include "SharedFinalStrokes.h"

#include <algorithm>
#include <iterator>

#include "SharedStrokes.h"

namespace {

// The faces whose fit left the vowels' stem to their finals: UnDinaru's
// finals below ㅏ, ㅓ and ㅐ all carry the foot of the stem.
constexpr std::string_view FacesWithStemInFinals[] = {"HAN_1.FNT"};

// A pixel that all finals of a set but a few carry is the vowels' too: the
// fit gave the top of ㅏ's stem to every final of its set but ㄴ and ㅅ.
// Those few syllables gain the pixel.
constexpr int MostFinals = FinalsPerSet - 3;

} // namespace

int MoveSharedFinalStrokes(std::string_view file, HangulGlyphs& glyphs) {
    if (std::find(std::begin(FacesWithStemInFinals), std::end(FacesWithStemInFinals), file) ==
        std::end(FacesWithStemInFinals)) {
        return 0;
    }
    return MoveFinalStrokesSharedBy(glyphs, MostFinals);
}
