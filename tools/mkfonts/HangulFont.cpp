/*
 * Builds a face's glyph table by cutting its source font into syllable pictures, fitting shared
 * jamo glyphs to them, and packing the result 32 bytes to a glyph. BuildHangulFont prepares the
 * samples and the ink each glyph may not use, then runs the face's passes in the order listed,
 * each through the Apply overload for its type. All passes work on one HangulBuild, so each sees
 * what the earlier ones left in the glyphs, samples and pins. The order matters: a pass that
 * changes only the forbidden ink acts through later fits, and pins protect glyphs only from later
 * passes that leave the pinned slots out.
 */
#include "HangulFont.h"

#include <algorithm>

#include "CellToolkit.h"
#include "CommonSyllables.h"
#include "CoveredInk.h"
#include "FinalRows.h"
#include "GlyphThinning.h"
#include "HorizontalVowels.h"
#include "JamoApart.h"
#include "JamoOwnership.h"
#include "KsCode.h"
#include "LoneJamoTrades.h"
#include "LoneVowelBars.h"
#include "LookAlikesApart.h"
#include "PinnedSyllables.h"
#include "RepresentativeInitials.h"
#include "SharedStrokes.h"
#include "SyllableSlots.h"
#include "VowelStems.h"
#include "VowelTicks.h"

namespace {

bool IsCommon(char32_t c) {
    return CommonSyllables.find(c) != std::u32string_view::npos;
}

// Everything a pass may read or change: the sources, the samples the glyphs
// are fitted to, what each glyph may not ink, the glyphs themselves and the
// syllables pinned so far.
struct HangulBuild {
    // Held by reference, so the face must outlive the build.
    const HangulFace& face;
    SourceFont source;
    // Runs parallel to the front of samples: has[k] is the syllable of samples[k] for k below
    // has.size(). Samples that FitUnused appends lie past that point and have no entry here.
    std::vector<char32_t> has; // the source's syllables
    std::vector<FitSample> samples;
    std::vector<Cell> foreign;
    HangulGlyphs glyphs{};
    SlotMask pinned;
    // The slot triples of the syllables named by Pin, recorded even where the source has no
    // picture; pinned instead marks single glyphs.
    std::vector<std::array<int, 3>> pinnedSlots;
};

// The heavier list is looked up first, so a syllable in both lists gets the double weight. With
// commonWeight 3, it weighs 6, a merely common syllable 3 and any other 1.
double WeightOf(const HangulFace& face, char32_t c) {
    if (face.weighMore.find(c) != std::u32string_view::npos) {
        return 2 * face.fit.commonWeight;
    }
    return IsCommon(c) ? face.fit.commonWeight : 1.0;
}

std::vector<FitSample> SamplesOf(const HangulFace& face, const SourceFont& font,
                                 std::span<const char32_t> syllables) {
    std::vector<FitSample> samples;
    samples.reserve(syllables.size());
    for (const char32_t c : syllables) {
        // A syllable the font lacks is skipped without a gap, so the result lines up with
        // syllables by index only when the font has them all.
        if (auto cell = font.Glyph(c)) {
            samples.push_back({SlotsOf(JamoOfSyllable(c)), *cell, WeightOf(face, c)});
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
        // Skipping the common ones here, and both earlier groups below, keeps a syllable from
        // returning later in the list as a rival to itself. The binary search needs the KS list in
        // code order.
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

// The column where the glyph has most ink (the leftmost of equals), or
// CellSize when it is blank.
int FullestColumn(const Cell& glyph) {
    int column = CellSize;
    int most = 0;
    for (int x = 0; x < CellSize; ++x) {
        if (const int n = ColumnInk(glyph, x); n > most) {
            most = n;
            column = x;
        }
    }
    return column;
}

// The screen's picture of the syllable left of its vowel's stem (the column
// where the vowel glyph has most ink) becomes the initial's glyph.
void TakeScreenInitial(const SourceFont& screen, char32_t syllable, HangulGlyphs& glyphs) {
    const auto picture = screen.Glyph(syllable);
    if (!picture) {
        return;
    }
    const auto slots = SlotsOf(JamoOfSyllable(syllable));
    const Cell& vowel = glyphs[static_cast<std::size_t>(slots[1])];
    const int stem = FullestColumn(vowel);
    Cell initial{};
    for (int y = 0; y < CellSize; ++y) {
        // Stops a column short of the stem so the initial never touches it: with the stem in
        // column 11, columns 0-9 are copied and 10 stays blank. For a blank vowel the stem counts
        // as 16, and columns 0-14 are copied.
        for (int x = 0; x + 1 < stem; ++x) {
            // What the vowel glyph inks itself, such as a tick left of its stem, is left out, as
            // composing the syllable draws it anyway.
            SetInk(initial, x, y, Ink(*picture, x, y) && !Ink(vowel, x, y));
        }
    }
    // With nothing left of the stem, the initial keeps its earlier shape rather than going blank
    // for every syllable that shares it.
    if (InkCount(initial) > 0) {
        glyphs[static_cast<std::size_t>(slots[0])] = initial;
    }
}

void KeepOffTheStem(char32_t syllable, HangulGlyphs& glyphs) {
    const auto slots = SlotsOf(JamoOfSyllable(syllable));
    Cell& initial = glyphs[static_cast<std::size_t>(slots[0])];
    const Cell& vowel = glyphs[static_cast<std::size_t>(slots[1])];
    // A stem is a column inked on at least 8 of the 16 rows, so a vowel with two stems has both
    // cleared. Only initial pixels directly left of stem ink go; those the vowel also inks stay,
    // as removing them would not change the syllable.
    const auto isStem = [&](int x) { return ColumnInk(vowel, x) >= CellSize / 2; };
    const Cell before = initial;
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x + 1 < CellSize; ++x) {
            if (Ink(before, x, y) && !Ink(vowel, x, y) && Ink(vowel, x + 1, y) && isStem(x + 1)) {
                SetInk(initial, x, y, false);
            }
        }
    }
}

// The ink of the source cut at fit.looseThreshold that each sample's target
// lacks; samples holds one sample for each of syllables, in order.
void AddLooseInk(const HangulFace& face, std::span<const char32_t> syllables,
                 std::vector<FitSample>& samples) {
    FontSource heavier = face.source;
    heavier.threshold = face.fit.looseThreshold;
    heavier.ridgeThreshold = 0;
    SourceFont heavy(heavier);
    // Centred on the same syllables as the source, since the two cuts are compared pixel by pixel.
    heavy.CentreOn(KsSyllables());
    for (std::size_t k = 0; k < samples.size(); ++k) {
        if (const auto cell = heavy.Glyph(syllables[k])) {
            samples[k].loose = Without(*cell, samples[k].target);
        }
    }
}

// The samples by which each jamo's own strokes are told: with a heavier cut,
// its pictures, where a thin stroke that wanders a row (ㅜ's bar) still
// overlaps in nearly all syllables and so stays the vowel's.
std::vector<FitSample> OwnershipSamples(std::span<const FitSample> samples) {
    // Works on a copy: the widened targets serve only to decide ownership, and the fit still aims
    // at the original pictures.
    std::vector<FitSample> out(samples.begin(), samples.end());
    for (auto& s : out) {
        s.target = s.target | s.loose;
    }
    return out;
}

std::vector<Cell> ForeignInkOf(const FitOptions& fit, std::span<const FitSample> samples) {
    return fit.ownStrokes != Ownership::None ? ForeignInk(samples, fit.ownStrokes, fit.vowelShare)
                                             : std::vector<Cell>{};
}

// The samples of the pinned syllables: their pictures stay as the pins made them.
std::vector<int> PinnedSamples(const HangulBuild& b) {
    std::vector<int> kept;
    for (const auto& slots : b.pinnedSlots) {
        for (std::size_t k = 0; k < b.samples.size(); ++k) {
            if (b.samples[k].slots == slots) {
                kept.push_back(static_cast<int>(k));
            }
        }
    }
    return kept;
}

void Separate(HangulBuild& b) {
    // Pinned glyphs are withheld from the slots that may change, so of two alike syllables only
    // the unpinned jamo can give way.
    SeparateAlike(b.samples, KeptApart(), JamoSlots() & ~b.pinned, b.glyphs, b.face.fit, b.foreign);
}

void Apply(const pass::HoldHorizontalVowelsLow&, HangulBuild& b) {
    KeepHorizontalVowelsLow(b.samples, b.foreign);
}

void Apply(const pass::Fit&, HangulBuild& b) {
    // Every slot is open to the fit, pinned ones included, so pins belong after this pass.
    FitJamo(b.samples, JamoSlots(), b.glyphs, b.face.fit, b.foreign);
}

void Apply(const pass::Pin& p, HangulBuild& b) {
    std::vector<Pin> pins;
    for (const auto& [syllable, initialOnly, atTheStem] : p.syllables) {
        const auto slots = SlotsOf(JamoOfSyllable(syllable));
        b.pinnedSlots.push_back(slots);
        if (auto cell = b.source.Glyph(syllable)) {
            pins.push_back({slots, *cell, initialOnly, atTheStem});
        }
    }
    b.pinned |= PinSyllables(pins, b.glyphs);
}

// The syllables (all 11172) composed with at least one of the slots.
std::vector<char32_t> SyllablesUsing(const SlotMask& slots) {
    std::vector<char32_t> using_;
    for (char32_t c = FirstSyllable; c <= LastSyllable; ++c) {
        for (int slot : SlotsOf(JamoOfSyllable(c))) {
            // Slot 0 is never drawn and so is no use of a glyph. The break lists a syllable once
            // even if several of its slots match.
            if (slot != 0 && slots.test(static_cast<std::size_t>(slot))) {
                using_.push_back(c);
                break;
            }
        }
    }
    return using_;
}

void Apply(const pass::FitUnused&, HangulBuild& b) {
    const SlotMask unused = JamoSlots() & ~UsedSlots(b.samples);
    if (unused.none()) {
        return;
    }
    SourceFont filler(b.face.filler);
    filler.CentreOn(KsSyllables());
    const auto more = SamplesOf(b.face, filler, SyllablesUsing(unused));
    // Only the unused slots are free, so glyphs already fitted to the source stay as they are. The
    // forbidden ink is worked out afresh from the filler's samples; rows held in b.foreign do not
    // apply here.
    FitJamo(more, unused, b.glyphs, b.face.fit, ForeignInkOf(b.face.fit, more));
    // Appended at the end, so the source's own samples keep their indices and has.size() still
    // marks where they stop.
    b.samples.insert(b.samples.end(), more.begin(), more.end());
}

void Apply(const pass::RepresentativeInitials&, HangulBuild& b) {
    UseRepresentativeInitials(b.samples, b.glyphs, b.face.fit, b.foreign);
}

void Apply(const pass::ThinCores& p, HangulBuild& b) {
    auto darker = b.face.source;
    darker.threshold = p.level;
    darker.thinBelow = 0;
    SourceFont core(darker);
    // Takes its placement from the source instead of centring itself: the darker cut has less ink
    // and could centre differently, which would shift the cores against the samples.
    core.PlaceLike(b.source);
    std::vector<Cell> cores;
    for (const char32_t c : b.has) {
        // A syllable missing from the darker cut adds a blank cell, because skipping it would pair
        // every later core with the wrong sample.
        cores.push_back(core.Glyph(c).value_or(Cell{}));
    }
    ThinGlyphs(b.samples, cores, JamoSlots(), b.glyphs);
}

void Apply(const pass::ScreenInitials& p, HangulBuild& b) {
    // Syllables that share an initial slot overwrite one another, so the last one with a usable
    // picture decides the glyph.
    for (const char32_t syllable : p.syllables) {
        SourceFont screen(ScreenRendering(b.face.source));
        screen.CentreOn(KsSyllables());
        TakeScreenInitial(screen, syllable, b.glyphs);
    }
}

void Apply(const pass::InitialsOffTheStem& p, HangulBuild& b) {
    for (const char32_t syllable : p.syllables) {
        KeepOffTheStem(syllable, b.glyphs);
    }
}

void Apply(const pass::LoneVowelBars& p, HangulBuild& b) {
    DrawLoneVowelBars(p.vowels, b.samples, b.glyphs, b.face.fit, b.foreign);
}

void Apply(const pass::VowelBars& p, HangulBuild& b) {
    DrawVowelBars(p.vowels, p.set, b.samples, b.glyphs, b.face.fit, b.foreign);
}

void Apply(const pass::WholeVowelTicks& p, HangulBuild& b) {
    DrawWholeVowelTicks(p.vowels, p.shortest, b.samples, b.glyphs, b.foreign);
}

void Apply(const pass::LoneFinalsInTheirRows& p, HangulBuild& b) {
    KeepLoneFinalsInTheirRows(b.glyphs, p.rowShare);
}

void Apply(const pass::SeparateAlike&, HangulBuild& b) {
    Separate(b);
}

void Apply(const pass::DropStrokesTheVowelsDraw&, HangulBuild& b) {
    if (b.pinned.any()) {
        DropStrokesTheVowelsDraw(b.glyphs);
    }
}

void Apply(const pass::MoveSharedStrokes&, HangulBuild& b) {
    MoveSharedStrokes(b.glyphs);
}

void Apply(const pass::MoveSharedFinalStrokes& p, HangulBuild& b) {
    MoveFinalStrokesSharedBy(b.glyphs, p.finals);
}

void Apply(const pass::MoveWideInitialStrokes& p, HangulBuild& b) {
    MoveWideInitialStrokesSharedBy(b.glyphs, p.initials);
}

void Apply(const pass::StripCoveredInk&, HangulBuild& b) {
    StripCoveredInk(b.glyphs, b.samples);
}

void Apply(const pass::TradeStrokesForLoneJamo&, HangulBuild& b) {
    // Pinned syllables are protected here by their sample indices, not by the slot mask. The
    // separation runs only if something was traded.
    if (TradeStrokesForLoneJamo(b.samples, LoneJamoOf(b.source), PinnedSamples(b), b.glyphs,
                                b.face.fit, b.foreign) > 0) {
        Separate(b);
    }
}

void Apply(const pass::KeepJamoApart& p, HangulBuild& b) {
    JamoApartOptions options;
    options.voteShare = p.voteShare;
    options.costPerSyllable = p.costPerSyllable;
    options.maxInk = p.maxInk;
    options.keepWeighty = p.keepCommon;
    SlotMask lone;
    for (const auto& jamo : LoneJamoOf(b.source)) {
        lone.set(static_cast<std::size_t>(jamo.slot));
    }
    if (KeepJamoApart(b.samples, JamoSlots() & ~b.pinned, b.glyphs, b.face.fit, b.foreign, lone,
                      options) > 0) {
        Separate(b);
    }
}

void Apply(const pass::SetLookAlikesApart& p, HangulBuild& b) {
    // has.size() tells the source's own samples from those added from the filler, which follow
    // them.
    if (SetLookAlikesApart(b.samples, b.has.size(), JamoSlots() & ~b.pinned, b.glyphs, b.face.fit,
                           b.foreign, p.costPerSyllable) > 0) {
        Separate(b);
    }
}

void Apply(const pass::LengthenVowelStems& p, HangulBuild& b) {
    if (LengthenVowelStems(p.vowels, JamoSlots() & ~b.pinned, b.glyphs) > 0) {
        Separate(b);
    }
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

HangulFontBytes BuildHangulFont(const HangulFace& face, const PassObserver& afterEach) {
    // The empty braces follow the order of HangulBuild's fields, so a new field must be matched
    // here. The glyphs start blank and nothing is pinned.
    HangulBuild b{face, SourceFont(face.source), {}, {}, {}, {}, {}, {}};
    // Comes before any picture is read, so that the samples are taken from the centred face.
    b.source.CentreOn(KsSyllables());
    b.has = SyllablesOf(b.source);
    b.samples = SamplesOf(face, b.source, b.has);
    if (face.fit.looseThreshold > 0) {
        AddLooseInk(face, b.has, b.samples);
    }
    // Must follow AddLooseInk, whose loose ink the ownership samples merge into their targets.
    b.foreign = ForeignInkOf(face.fit, OwnershipSamples(b.samples));
    for (const auto& p : face.passes) {
        // The overload is picked by the pass's type, so a type added to HangulPass without its own
        // Apply does not compile.
        std::visit([&](const auto& q) { Apply(q, b); }, p);
        // The observer is optional, and calling an empty std::function would throw.
        if (afterEach) {
            afterEach(p, b.glyphs);
        }
    }
    HangulFontBytes bytes{};
    for (std::size_t g = 0; g < b.glyphs.size(); ++g) {
        // Each glyph fills 32 bytes, 16 rows of 16 pixels at one bit each, in slot order: glyph 2
        // takes bytes 64-95. Slots no pass has drawn are stored blank, which keeps the later ones
        // at their offsets.
        StoreCell(b.glyphs[g], std::span<BYTE, 32>(bytes.data() + 32 * g, 32));
    }
    return bytes;
}
