#pragma once
// The syllables that carry most of everyday Korean prose: endings, particles
// and the commonest stems. The fit weighs them more, and where two syllables
// would come out alike it changes the rarer one, so that ordinary text reads
// best. Each syllable stands once.
#include <string_view>

inline constexpr std::u32string_view CommonSyllables =
    U"이다는의에하고가을지기서리사자를로으도한대어나시정수들아인적일국여보부세전해게있것라만면주요"
    U"과제"
    U"상성동장우오원문구내회러와간소경학연위방비실화생금신개무발드관분미등모중물마거두안저없그말계"
    U"조치"
    U"음되했까진선불통공법재결터교운현년람히식양유용날함행었았였습니입심께려르른던데든며됩죠네처럼"
    U"테써"
    U"희너녀엇디언떻왜누때";
