#include "HangulFont.h"

#include <algorithm>

#include "CommonSyllables.h"
#include "CoveredInk.h"
#include "FinalRows.h"
#include "GlyphThinning.h"
#include "HorizontalVowels.h"
#include "JamoOwnership.h"
#include "KsCode.h"
#include "LoneJamoTrades.h"
#include "LoneVowelBars.h"
#include "PinnedSyllables.h"
#include "RepresentativeInitials.h"
#include "SharedFinalStrokes.h"
#include "SharedStrokes.h"
#include "SyllableSlots.h"
#include "WideInitialStrokes.h"

namespace {

bool IsCommon(char32_t c) {
    return CommonSyllables.find(c) != std::u32string_view::npos;
}

// Syllables that a face's fit weighs twice as much as the common ones: in
// UnBatang's light cut the glyph they share with a neighbour a stroke away
// is fitted to the commoner one, and 쇼 came out nearer the source's 소 than
// its 쇼, 덕 nearer 먹, 묘 nearer 모 and 단 nearer 만.
struct FaceSyllables {
    std::string_view file;
    std::u32string_view syllables;
};
constexpr FaceSyllables WeighedMore[] = {
    {"HANGUL.FNT", U"쇼덕묘단"},
};

double WeightOf(std::string_view file, char32_t c, double commonWeight) {
    for (const auto& [face, syllables] : WeighedMore) {
        if (face == file && syllables.find(c) != std::u32string_view::npos) {
            return 2 * commonWeight;
        }
    }
    return IsCommon(c) ? commonWeight : 1.0;
}

std::vector<FitSample> SamplesOf(std::string_view file, const SourceFont& font,
                                 std::span<const char32_t> syllables, double commonWeight) {
    std::vector<FitSample> samples;
    samples.reserve(syllables.size());
    for (const char32_t c : syllables) {
        if (auto cell = font.Glyph(c)) {
            samples.push_back({SlotsOf(JamoOfSyllable(c)), *cell, WeightOf(file, c, commonWeight)});
        }
    }
    return samples;
}

// Every glyph a syllable can use: 1-344 (0 and 345 are never drawn).
SlotMask JamoSlots() {
    SlotMask m;
    for (int g = 1; g < HangulGlyphCount - 1; ++g) {
        m.set(static_cast<std::size_t>(g));
    }
    return m;
}

// Every syllable, the common ones first, then those of KS C 5601: where two
// come out alike, the later one is changed.
std::vector<std::array<int, 3>> KeptApart() {
    std::vector<std::array<int, 3>> out;
    for (const char32_t c : CommonSyllables) {
        out.push_back(SlotsOf(JamoOfSyllable(c)));
    }
    const auto& ks = KsSyllables();
    for (const char32_t c : ks) {
        if (!IsCommon(c)) {
            out.push_back(SlotsOf(JamoOfSyllable(c)));
        }
    }
    for (char32_t c = FirstSyllable; c <= LastSyllable; ++c) {
        if (!IsCommon(c) && !std::binary_search(ks.begin(), ks.end(), c)) {
            out.push_back(SlotsOf(JamoOfSyllable(c)));
        }
    }
    return out;
}

// Initials that the fit draws as a blot, each taken instead from the screen's
// own picture of one syllable: the cut face's two-pixel strokes leave no gap
// between ㅃ's four stems (아빠 and 오빠 in UnDotum).
struct FaceSyllable {
    std::string_view file;
    char32_t syllable;
};
constexpr FaceSyllable ScreenInitials[] = {
    {"HANGODIC.FNT", U'빠'},
};

// The screen's picture of the syllable left of its vowel's stem (the column
// where the vowel glyph has most ink) becomes the initial's glyph.
void TakeScreenInitial(const HangulFace& face, char32_t syllable, HangulGlyphs& glyphs) {
    SourceFont screen(ScreenRendering(face.source));
    screen.CentreOn(KsSyllables());
    const auto picture = screen.Glyph(syllable);
    if (!picture) {
        return;
    }
    const auto slots = SlotsOf(JamoOfSyllable(syllable));
    const Cell& vowel = glyphs[static_cast<std::size_t>(slots[1])];
    int stem = CellSize;
    int most = 0;
    for (int x = 0; x < CellSize; ++x) {
        int n = 0;
        for (int y = 0; y < CellSize; ++y) {
            n += Ink(vowel, x, y) ? 1 : 0;
        }
        if (n > most) {
            most = n;
            stem = x;
        }
    }
    Cell initial{};
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x + 1 < stem; ++x) {
            SetInk(initial, x, y, Ink(*picture, x, y) && !Ink(vowel, x, y));
        }
    }
    if (InkCount(initial) > 0) {
        glyphs[static_cast<std::size_t>(slots[0])] = initial;
    }
}

// Initials that the fit lets run into their vowel's first stem: HANGODIC's ㄷ
// before ㅔ and ㅐ closed into ㅁ (데 read as 메). The initial's glyph gives
// up every pixel right beside a stem of the vowel.
constexpr FaceSyllable InitialsOffTheStem[] = {
    {"HANGODIC.FNT", U'데'},
    {"HANGODIC.FNT", U'대'},
};

void KeepOffTheStem(char32_t syllable, HangulGlyphs& glyphs) {
    const auto slots = SlotsOf(JamoOfSyllable(syllable));
    Cell& initial = glyphs[static_cast<std::size_t>(slots[0])];
    const Cell& vowel = glyphs[static_cast<std::size_t>(slots[1])];
    const auto isStem = [&](int x) {
        int n = 0;
        for (int y = 0; y < CellSize; ++y) {
            n += Ink(vowel, x, y) ? 1 : 0;
        }
        return n >= CellSize / 2;
    };
    const Cell before = initial;
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x + 1 < CellSize; ++x) {
            if (Ink(before, x, y) && !Ink(vowel, x, y) && Ink(vowel, x + 1, y) && isStem(x + 1)) {
                SetInk(initial, x, y, false);
            }
        }
    }
}

// The ink of the source cut at face.fit.looseThreshold that each sample's
// target lacks; samples holds one sample for each of syllables, in order.
void AddLooseInk(const HangulFace& face, std::span<const char32_t> syllables,
                 std::vector<FitSample>& samples) {
    FontSource heavier = face.source;
    heavier.threshold = face.fit.looseThreshold;
    heavier.ridgeThreshold = 0;
    SourceFont heavy(heavier);
    heavy.CentreOn(KsSyllables());
    for (std::size_t k = 0; k < samples.size(); ++k) {
        if (const auto cell = heavy.Glyph(syllables[k])) {
            for (int y = 0; y < CellSize; ++y) {
                samples[k].loose[y] =
                    static_cast<std::uint16_t>((*cell)[y] & ~samples[k].target[y]);
            }
        }
    }
}

// The samples by which each jamo's own strokes are told: with a heavier cut,
// its pictures, where a thin stroke that wanders a row (ㅜ's bar) still
// overlaps in nearly all syllables and so stays the vowel's.
std::vector<FitSample> OwnershipSamples(std::span<const FitSample> samples) {
    std::vector<FitSample> out(samples.begin(), samples.end());
    for (auto& s : out) {
        s.target = s.target | s.loose;
    }
    return out;
}

// Common syllables that the fit leaves unreadable, each given the source's own
// picture (PinnedSyllables.h), in this order: HANHWP's 에 read as 해, 마 as 파, 내
// as 네 and 새 as 세. 에 comes first, cut at its vowel's stem, so that the ㅇ that
// 에, 이 and 아 share is 에's ring: 이's wider ring ran into ㅔ's stem (에 read as 데),
// and beside ㅣ it read as 어 nearly as often as the source's own 이, where 에's
// ring reads as 이; 이 is then cut at the stem too, so that ㅣ is the stem alone.
// 마 is cut at its vowel's stem: cut along the fit, its ㅏ kept a strip of ㅁ's
// right stem, which thinned ㅁ beside the other vowels and stood beside a lone ㅏ
// (내 and 새 so cut drew 니 and 시 cleaner but lowered the face's poorest syllables
// further). 단 came out nearer the source's 만 than its own, 까 read as 파 (the fit
// closed the feet of ㄲ into a bar; 꺼's ㄲ costs the syllables beside it least),
// and ㅁ beside the vertical vowels with a final came out speckled with a stub
// below it (말 read as 맡, 먹 as 덕; 멀's ㅁ is a clean box): their initial alone is
// taken, as their vowel and final are drawn in too many syllables. HAN_1's ring
// of ㅇ before the vertical vowels with a final and of ㅎ before them without one
// came out a pixel heavier on one side (일 read as 윌, 하 as 한): their initial is
// taken from 일 and 하. These glyphs are then kept as they are when alike
// syllables are set apart.
struct PinnedSyllable {
    std::string_view file;
    char32_t syllable;
    bool initialOnly = false;
    bool atTheStem = false;
};
constexpr PinnedSyllable PinnedSyllables[] = {
    {"HANHWP.FNT", U'에', false, true},
    {"HANHWP.FNT", U'이', false, true},
    {"HANHWP.FNT", U'마', false, true},
    {"HANHWP.FNT", U'내'},
    {"HANHWP.FNT", U'새'},
    {"HANHWP.FNT", U'단', true},
    {"HANHWP.FNT", U'꺼', true},
    {"HANHWP.FNT", U'멀', true},
    {"HAN_1.FNT", U'일', true},
    {"HAN_1.FNT", U'하', true},
};

SlotMask PinFaceSyllables(const HangulFace& face, const SourceFont& source, HangulGlyphs& glyphs) {
    std::vector<Pin> pins;
    for (const auto& [file, syllable, initialOnly, atTheStem] : PinnedSyllables) {
        if (file == face.file) {
            if (auto cell = source.Glyph(syllable)) {
                pins.push_back({SlotsOf(JamoOfSyllable(syllable)), *cell, initialOnly, atTheStem});
            }
        }
    }
    return PinSyllables(pins, glyphs);
}

// The samples of the pinned syllables: their pictures stay as the pins made them.
std::vector<int> PinnedSamples(const HangulFace& face, std::span<const FitSample> samples) {
    std::vector<int> kept;
    for (const auto& pin : PinnedSyllables) {
        if (pin.file != face.file) {
            continue;
        }
        const auto slots = SlotsOf(JamoOfSyllable(pin.syllable));
        for (std::size_t k = 0; k < samples.size(); ++k) {
            if (samples[k].slots == slots) {
                kept.push_back(static_cast<int>(k));
            }
        }
    }
    return kept;
}

} // namespace

std::vector<char32_t> SyllablesOf(const SourceFont& font) {
    std::vector<char32_t> has;
    for (char32_t c = FirstSyllable; c <= LastSyllable; ++c) {
        if (font.Glyph(c)) {
            has.push_back(c);
        }
    }
    return has;
}

HangulFontBytes BuildHangulFont(const HangulFace& face) {
    SourceFont source(face.source);
    source.CentreOn(KsSyllables());
    const auto has = SyllablesOf(source);
    auto samples = SamplesOf(face.file, source, has, face.fit.commonWeight);
    if (face.fit.looseThreshold > 0) {
        AddLooseInk(face, has, samples);
    }
    auto foreign =
        face.fit.ownStrokes != Ownership::None
            ? ForeignInk(OwnershipSamples(samples), face.fit.ownStrokes, face.fit.vowelShare)
            : std::vector<Cell>{};
    KeepHorizontalVowelsLow(face.file, samples, foreign);

    HangulGlyphs glyphs{};
    FitJamo(samples, JamoSlots(), glyphs, face.fit, foreign);
    const SlotMask pinned = PinFaceSyllables(face, source, glyphs);

    const SlotMask unused = JamoSlots() & ~UsedSlots(samples);
    if (unused.any()) {
        SourceFont filler(face.filler);
        filler.CentreOn(KsSyllables());
        std::vector<char32_t> needing;
        for (char32_t c = FirstSyllable; c <= LastSyllable; ++c) {
            for (int slot : SlotsOf(JamoOfSyllable(c))) {
                if (slot != 0 && unused.test(static_cast<std::size_t>(slot))) {
                    needing.push_back(c);
                    break;
                }
            }
        }
        const auto more = SamplesOf(face.file, filler, needing, face.fit.commonWeight);
        FitJamo(more, unused, glyphs, face.fit,
                face.fit.ownStrokes != Ownership::None
                    ? ForeignInk(more, face.fit.ownStrokes, face.fit.vowelShare)
                    : std::vector<Cell>{});
        samples.insert(samples.end(), more.begin(), more.end());
    }
    UseRepresentativeInitials(face.file, samples, glyphs, face.fit, foreign);
    if (face.fit.thinCore > 0) {
        auto darker = face.source;
        darker.threshold = face.fit.thinCore;
        darker.thinBelow = 0;
        SourceFont core(darker);
        core.PlaceLike(source);
        std::vector<Cell> cores;
        for (const char32_t c : SyllablesOf(source)) {
            cores.push_back(core.Glyph(c).value_or(Cell{}));
        }
        ThinGlyphs(samples, cores, JamoSlots(), glyphs);
    }
    for (const auto& [file, syllable] : ScreenInitials) {
        if (file == face.file) {
            TakeScreenInitial(face, syllable, glyphs);
        }
    }
    for (const auto& [file, syllable] : InitialsOffTheStem) {
        if (file == face.file) {
            KeepOffTheStem(syllable, glyphs);
        }
    }
    DrawLoneVowelBars(face.file, samples, glyphs, face.fit, foreign);
    KeepLoneFinalsInTheirRows(face.file, glyphs);
    SeparateAlike(samples, KeptApart(), JamoSlots() & ~pinned, glyphs, face.fit, foreign);
    // Last, as they change no syllable: only the lone jamo.
    if (pinned.any()) {
        DropStrokesTheVowelsDraw(glyphs);
    }
    MoveSharedStrokes(glyphs);
    MoveSharedFinalStrokes(face.file, glyphs);
    MoveWideInitialStrokes(face.file, glyphs);
    StripCoveredInk(glyphs, samples);
    if (TradeStrokesForLoneJamo(samples, LoneJamoOf(source), PinnedSamples(face, samples), glyphs,
                                face.fit, foreign) > 0) {
        SeparateAlike(samples, KeptApart(), JamoSlots() & ~pinned, glyphs, face.fit, foreign);
    }

    HangulFontBytes bytes{};
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        StoreCell(glyphs[g], std::span<BYTE, 32>(bytes.data() + 32 * g, 32));
    }
    return bytes;
}
