#pragma once
// The passes a Hangul font file's build runs, each with its own parameters.
// A face's plan (FontCatalog.h) lists the ones it needs, in order; a pass
// acts on the build's glyphs and samples alone and never asks which face it
// serves. Why each face needs the passes its plan lists: docs/fonts.md.
#include <span>
#include <string_view>
#include <variant>

namespace pass {

// Before the fit: the glyphs of the horizontal vowels (ㅗ ㅛ ㅜ ㅠ ㅡ) may not
// ink the rows above their bar, nor those of the compound vowels left of
// their stem (HorizontalVowels.h), leaving the initials over them room to
// take the shapes they really take.
struct HoldHorizontalVowelsLow {
    static constexpr std::string_view name = "hold horizontal vowels low";
};

// Every glyph the source's syllables use, fitted to them (JamoFit.h).
struct Fit {
    static constexpr std::string_view name = "fit";
};

// A syllable given the source's own picture (PinnedSyllables.h).
struct PinnedSyllable {
    char32_t syllable;
    bool initialOnly = false;
    bool atTheStem = false;
};

// The syllables, in order, whose glyphs become their pieces of the source's
// picture; the slots so taken are kept as they are when alike syllables are
// set apart, and their syllables when strokes are traded for lone jamo.
struct Pin {
    static constexpr std::string_view name = "pin syllables";
    std::span<const PinnedSyllable> syllables;
};

// The glyphs no syllable of the source uses, fitted to the filler face's
// syllables that use them; nothing when the source has them all.
struct FitUnused {
    static constexpr std::string_view name = "fit unused slots from the filler";
};

// Every initial drawn as one of the shapes it really takes, and the vowels
// and finals fitted again around them (RepresentativeInitials.h).
struct RepresentativeInitials {
    static constexpr std::string_view name = "representative initials";
};

// The initials' and finals' strokes still two pixels wide thinned to the side
// the source cut at the darker grey level shows (GlyphThinning.h).
struct ThinCores {
    static constexpr std::string_view name = "thin cores";
    int level;
};

// The initial of each syllable taken from the screen's own picture of it,
// left of the vowel's stem.
struct ScreenInitials {
    static constexpr std::string_view name = "screen initials";
    std::u32string_view syllables;
};

// The initial of each syllable gives up every pixel right beside a stem of
// its vowel.
struct InitialsOffTheStem {
    static constexpr std::string_view name = "initials off the stem";
    std::u32string_view syllables;
};

// Each lone vowel (ㅏ-ㅣ) takes back the bar its initials took, and the
// initials are fitted again around it (LoneVowelBars.h).
struct LoneVowelBars {
    static constexpr std::string_view name = "lone vowel bars";
    std::u32string_view vowels;
};

// The same for the glyphs of each of vowels in vowel set `set` (0-3): the
// glyph takes the bar most of its syllables show, and the initials beside
// it are fitted again.
struct VowelBars {
    static constexpr std::string_view name = "vowel bars";
    std::u32string_view vowels;
    int set;
};

// The ticks beside the stem of each of vowels (ㅏ ㅑ ㅓ ㅕ) drawn whole, on
// the row most of its syllables set them on, at least shortest pixels long
// (VowelTicks.h).
struct WholeVowelTicks {
    static constexpr std::string_view name = "whole vowel ticks";
    std::u32string_view vowels;
    int shortest = 1;
};

// The lone finals kept in the rows finals stand in (FinalRows.h).
struct LoneFinalsInTheirRows {
    static constexpr std::string_view name = "lone finals in their rows";
    double rowShare;
};

// No two syllables share a picture (JamoFit.h); pinned glyphs are kept.
struct SeparateAlike {
    static constexpr std::string_view name = "separate alike";
};

// After pins: every initial gives up what all its vowels draw themselves
// (PinnedSyllables.h); nothing when no glyph was pinned.
struct DropStrokesTheVowelsDraw {
    static constexpr std::string_view name = "drop strokes the vowels draw";
};

// What every initial of a set carries moves into its vowels (SharedStrokes.h).
struct MoveSharedStrokes {
    static constexpr std::string_view name = "move shared strokes";
};

// What at least `finals` of the finals of a set carry moves into the vowels
// above them: the lone finals (ㄳ, ㄺ typed alone) lose the vowels' stem.
struct MoveSharedFinalStrokes {
    static constexpr std::string_view name = "move shared final strokes";
    int finals;
};

// What at least `initials` of the initials of a set other than ㄱ and ㅋ
// carry moves into the vowels beside them: a lone vowel gets back the stroke
// the fit gave its initials.
struct MoveWideInitialStrokes {
    static constexpr std::string_view name = "move wide initial strokes";
    int initials;
};

// Ink that the other glyphs of every syllable of a glyph draw anyway goes
// (CoveredInk.h).
struct StripCoveredInk {
    static constexpr std::string_view name = "strip covered ink";
};

// Strokes traded between the lone jamo and their partners
// (LoneJamoTrades.h); where any was traded, alike syllables are set apart
// again, as a trade may have made two of them one picture.
struct TradeStrokesForLoneJamo {
    static constexpr std::string_view name = "trade strokes for lone jamo";
};

// Where two syllables a jamo apart come within a stroke of one another,
// nearer than the source's, the glyph of either jamo takes a pixel that the
// source's pictures give it and not the other, the other gives it up, or a
// glyph both share hands it to the one (JamoApart.h); alike syllables are
// then set apart again.
// A pixel counts as telling them apart where at least voteShare of the
// source's pairs show it; a syllable set apart may cost the samples' score
// costPerSyllable, and the samples' ink stays within maxInk of the source's.
// With keepCommon, the syllables the fit weighs more keep their pictures.
struct KeepJamoApart {
    static constexpr std::string_view name = "keep jamo apart";
    double voteShare = 0.3;
    double costPerSyllable = 0.01;
    double maxInk = 1.08;
    bool keepCommon = true;
};

// With a final, the one-pixel stem of each of vowels (ㅗ ㅛ ㅜ ㅠ) beside the
// bar its initials and finals draw two rows thick grows a row away from the
// bar (VowelStems.h); alike syllables are then set apart again.
struct LengthenVowelStems {
    static constexpr std::string_view name = "lengthen vowel stems";
    std::u32string_view vowels;
};

// Syllables nearer a neighbour than the source keeps them are set apart a
// pixel at a time, toward the source's pictures, where a pixel sets apart
// syllables worth more than the agreement it costs, costPerSyllable each
// (LookAlikesApart.h); alike syllables are then set apart again.
struct SetLookAlikesApart {
    static constexpr std::string_view name = "set look-alikes apart";
    double costPerSyllable;
};

} // namespace pass

using HangulPass =
    std::variant<pass::HoldHorizontalVowelsLow, pass::Fit, pass::Pin, pass::FitUnused,
                 pass::RepresentativeInitials, pass::ThinCores, pass::ScreenInitials,
                 pass::InitialsOffTheStem, pass::LoneVowelBars, pass::VowelBars,
                 pass::WholeVowelTicks, pass::LoneFinalsInTheirRows, pass::SeparateAlike,
                 pass::DropStrokesTheVowelsDraw, pass::MoveSharedStrokes,
                 pass::MoveSharedFinalStrokes, pass::MoveWideInitialStrokes, pass::StripCoveredInk,
                 pass::TradeStrokesForLoneJamo, pass::KeepJamoApart, pass::SetLookAlikesApart,
                 pass::LengthenVowelStems>;

// The pass's name, as --trace prints it.
inline std::string_view NameOf(const HangulPass& p) {
    return std::visit([](const auto& q) { return q.name; }, p);
}
