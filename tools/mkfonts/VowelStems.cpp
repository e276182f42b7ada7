#include "VowelStems.h"

#include "CellToolkit.h"

namespace {

int VowelIndex(char32_t jamo) {
    return static_cast<int>(jamo - U'ㅏ') + 1;
}

// Which way the stem of a horizontal vowel leaves its bar: -1 up, +1 down,
// 0 for a vowel whose stem is not its own short stroke.
int StemDirection(char32_t jamo) {
    switch (jamo) {
    case U'ㅗ':
    case U'ㅛ':
        return -1;
    case U'ㅜ':
    case U'ㅠ':
        return 1;
    default:
        return 0;
    }
}

} // namespace

int LengthenVowelStems(std::u32string_view vowels, const SlotMask& free, HangulGlyphs& glyphs) {
    int changed = 0;
    for (const char32_t jamo : vowels) {
        const int direction = StemDirection(jamo);
        if (direction == 0) {
            continue;
        }
        // Beside ㄱ and ㅋ, and beside the other initials.
        for (const int set : {VowelSetOf(1, true), VowelSetOf(2, true)}) {
            const int g = VowelGlyphBase + VowelsPerSet * set + VowelIndex(jamo);
            Cell& glyph = glyphs[static_cast<std::size_t>(g)];
            const int end = direction < 0 ? TopRow(glyph) : BottomRow(glyph);
            const int next = end + direction;
            if (!free.test(static_cast<std::size_t>(g)) || end < 0 || next < 0 ||
                next >= CellSize || glyph[static_cast<std::size_t>(next)] != 0) {
                continue;
            }
            glyph[static_cast<std::size_t>(next)] = glyph[static_cast<std::size_t>(end)];
            ++changed;
        }
    }
    return changed;
}
