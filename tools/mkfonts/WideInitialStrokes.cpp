#include "WideInitialStrokes.h"

#include <algorithm>
#include <iterator>

#include "SharedStrokes.h"

namespace {

// The faces fitted without holding each glyph to its own jamo's strokes,
// where the initials may take a stroke of the vowel: UnDinaru's ㅞ lost its
// second stem to the initials beside it.
constexpr std::string_view FacesWithVowelStrokesInInitials[] = {"HAN_1.FNT"};

// A stroke that all the initials but one carry is the vowels' too:
// UnDinaru's ㄸ beside ㅝ, ㅞ and ㅟ lacks their stem, which 뛰 then gains.
constexpr int MostInitials = InitialsPerSet - 2 - 1;

} // namespace

int MoveWideInitialStrokes(std::string_view file, HangulGlyphs& glyphs) {
    if (std::find(std::begin(FacesWithVowelStrokesInInitials),
                  std::end(FacesWithVowelStrokesInInitials),
                  file) == std::end(FacesWithVowelStrokesInInitials)) {
        return 0;
    }
    return MoveWideInitialStrokesSharedBy(glyphs, MostInitials);
}
