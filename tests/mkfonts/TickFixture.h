#pragma once
// The tests of the passes that set look-alike syllables apart share one
// fault: ㅔ and ㅖ beside three initials, the face's ㅖ a pixel from ㅔ where
// the source draws its own tick whole.
#include <algorithm>
#include <array>
#include <vector>

#include "GlyphFixture.h"
#include "LookAlike.h"

// ㅔ and ㅖ of the vowel set of the initials other than ㄱ and ㅋ without a
// final, beside ㄴ, ㄷ and ㅁ of their initial set.
constexpr int E = VowelGlyphBase + VowelsPerSet + 6;
constexpr int Ye = VowelGlyphBase + VowelsPerSet + 8;
constexpr std::array<int, 3> Initials{3, 4, 7};

struct TickStrokes {
    Cell stems{};
    Cell upperTick{}; // the tick ㅔ and ㅖ share
    Cell lowerTick{}; // ㅖ's own
};

inline TickStrokes VowelStrokes() {
    TickStrokes v;
    Line(v.stems, 11, 1, 11, 14);
    Line(v.stems, 14, 1, 14, 14);
    Line(v.upperTick, 6, 5, 10, 5);
    Line(v.lowerTick, 6, 9, 10, 9);
    return v;
}

struct Build {
    HangulGlyphs glyphs{};
    std::vector<FitSample> samples;
};

// The source draws ㅖ with both ticks; the face's ㅖ has kept one pixel of
// its own tick, and ㅔ the rest of it, as much as ㅔ's syllables allow.
inline Build OnePixelApart() {
    const TickStrokes v = VowelStrokes();
    Build b;
    for (std::size_t k = 0; k < Initials.size(); ++k) {
        Line(b.glyphs[static_cast<std::size_t>(Initials[k])], 1, 1 + 5 * static_cast<int>(k), 4,
             3 + 5 * static_cast<int>(k));
    }
    Cell lowerEnd{};
    Line(lowerEnd, 10, 9, 10, 9);
    b.glyphs[E] = v.stems | v.upperTick;
    b.glyphs[Ye] = v.stems | v.upperTick | lowerEnd;
    for (const int initial : Initials) {
        const Cell& i = b.glyphs[static_cast<std::size_t>(initial)];
        b.samples.push_back({{initial, E, 0}, i | v.stems | v.upperTick, 1.0});
        b.samples.push_back({{initial, Ye, 0}, i | v.stems | v.upperTick | v.lowerTick, 1.0});
    }
    return b;
}

inline int NearestPair(const Build& b) {
    int nearest = 1 << 20;
    for (const int initial : Initials) {
        nearest = std::min(nearest, BlurredDistance(ComposeSlots(b.glyphs, {initial, E, 0}),
                                                    ComposeSlots(b.glyphs, {initial, Ye, 0})));
    }
    return nearest;
}

inline SlotMask AllFree() {
    SlotMask free;
    free.set();
    return free;
}
