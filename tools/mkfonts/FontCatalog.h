#pragma once
// The eleven font files and the free Debian fonts each is made from. The Hangul
// settings were chosen with the agreement report and the sample sheets: each
// face as light as keeps its strokes whole at 16 pixels, and as close to its
// own syllables as it composes without doubled strokes.
#include <array>

#include "HangulFont.h"
#include "LatinFont.h"

namespace catalog {

inline constexpr std::string_view UnFontsPackage = "fonts-unfonts-core";

inline constexpr FontSource Unifont{"/usr/share/fonts/X11/misc/unifont.pcf.gz", "xfonts-unifont"};
inline constexpr FontSource Gulim{"/usr/share/fonts/X11/75dpi/gulim16.pcf.gz", "xfonts-baekmuk",
                                  true};

inline constexpr FontSource Outline(std::string_view path, int threshold) {
    return {path, UnFontsPackage, false, 16, threshold};
}

// Baekmuk Batang 16: a serif bitmap face drawn for KS C 5601 at 16 pixels,
// its Hanja and numbered symbols the clearest of the 16-pixel faces.
inline constexpr FontSource Batang{"/usr/share/fonts/X11/75dpi/batang16.pcf.gz", "xfonts-baekmuk",
                                   true};

inline constexpr FontSource Headline{"/usr/share/fonts/X11/75dpi/hline16.pcf.gz", "xfonts-baekmuk",
                                     true};

// A slot starts from the pixels that nine in ten of its syllables share and
// is refined from there; a poorly matching syllable weighs a little more, and
// ink the face lacks more than ink it has (extraInk), so that a stroke whose
// place varies is drawn once where most syllables have it rather than twice
// (ㅗ would read as ㅛ). Faces whose strokes wander more need more of it.
// A face whose thin stems stand a pixel apart from syllable to syllable loses
// them unless ink beside a stem is forgiven (sideSlack); one whose stacked
// strokes (ㄴ over ㅡ over a final) close up needs its gaps kept (gapInk).
// Each glyph is held to its own jamo's strokes (a lone ㄱ must not read as 기)
// where that keeps the syllables a stroke apart apart (ownStrokes).
inline constexpr FitOptions FitWith(double extraInk, bool sideSlack = false, double gapInk = 0,
                                    Ownership ownStrokes = Ownership::All,
                                    double commonWeight = 4.0) {
    return {.maxRounds = 40,
            .fairness = 3.0,
            .extraInk = extraInk,
            .voteShare = 0.9,
            .sideSlack = sideSlack,
            .gapInk = gapInk,
            .ownStrokes = ownStrokes,
            .commonWeight = commonWeight};
}

// A face cut light enough for a screen's weight (the fit matches the cut's
// ink), whose thin strokes then wander a row from syllable to syllable: the
// fit may draw the ink of a heavier cut at looseInk in place of extraInk,
// which keeps such a stroke whole in every syllable.
inline constexpr FitOptions WithLooseCut(FitOptions fit, int threshold, double looseInk) {
    fit.looseThreshold = threshold;
    fit.looseInk = looseInk;
    return fit;
}

// The face cut at its level with the strokes drawn two pixels wide thinned
// down to the pixels of at least thinBelow where they stay whole, the outline
// shifted right and up by 64ths of a pixel.
inline constexpr FontSource Thinned(FontSource source, int thinBelow, long right, long up) {
    source.thinBelow = thinBelow;
    source.shiftRight = right;
    source.shiftUp = up;
    return source;
}

// Outline faces are rendered with the pixels that their outline covers at
// least threshold/255 of: thin horizontal strokes stay whole at 16 pixels.
// A ridge cut keeps, beside them, the darker pixel across each thinner stroke
// from the ridge level: stems one pixel wide, as a screen draws them, with
// thin horizontals whole (the cuts tried for each face: docs/fonts.md).
inline constexpr FontSource RidgeCut(std::string_view path, int threshold, int ridge) {
    FontSource source = Outline(path, threshold);
    source.ridgeThreshold = ridge;
    return source;
}

// Each face's passes, in order (HangulPasses.h); why a face runs a pass, and
// what was tried instead, is in docs/fonts.md.
// The default of the lone finals' rows; HANHWP's finals, fitted to the KS
// syllables alone, carry patches for single syllables (ㄳ held 삯's strokes)
// and count only rows with half the fullest one's ink.
inline constexpr double FinalRowShare = 0.05;

inline constexpr HangulPass MyeongjoPasses[] = {
    pass::Fit{},
    pass::FitUnused{},
    pass::LoneFinalsInTheirRows{FinalRowShare},
    pass::SeparateAlike{},
    pass::MoveSharedStrokes{},
    pass::StripCoveredInk{},
    pass::TradeStrokesForLoneJamo{},
    pass::KeepJamoApart{},
    // With a final, its initials and finals draw the bar of ㅗ ㅛ ㅜ ㅠ ㅡ two
    // rows thick, beside which the stem kept a pixel (문 and 믄, 온 and 은).
    pass::LengthenVowelStems{U"ㅗㅛㅜㅠ"},
};

// Common syllables the fit leaves unreadable, given the source's picture:
// 에 and 이 first and cut at the stem, so that the ring they and 아 share is
// 에's; 마 cut at the stem; of 단, 꺼 and 멀 only the initial.
inline constexpr pass::PinnedSyllable HeadlinePins[] = {
    {U'에', false, true}, {U'이', false, true}, {U'마', false, true}, {U'내'}, {U'새'},
    {U'단', true},        {U'꺼', true},        {U'멀', true},
};

inline constexpr HangulPass HeadlinePasses[] = {
    pass::Fit{},
    pass::Pin{HeadlinePins},
    pass::FitUnused{},
    pass::LoneFinalsInTheirRows{0.5},
    pass::SeparateAlike{},
    pass::DropStrokesTheVowelsDraw{},
    pass::MoveSharedStrokes{},
    pass::StripCoveredInk{},
    pass::TradeStrokesForLoneJamo{},
    // Its glyphs, shared by strokes that stand a pixel or two apart from
    // syllable to syllable, left 톰 and 틈, 쌘 and 쎈 a pixel apart.
    pass::SetLookAlikesApart{0.2},
};

inline constexpr HangulPass GothicPasses[] = {
    pass::Fit{},
    pass::FitUnused{},
    // Its initials and finals still two pixels wide lose, once for every
    // syllable, the side the face cut at 200 lacks.
    pass::ThinCores{200},
    // The cut's two-pixel strokes leave no gap between ㅃ's four stems.
    pass::ScreenInitials{U"빠"},
    // ㄷ before ㅔ and ㅐ closed into ㅁ (데 read as 메).
    pass::InitialsOffTheStem{U"데대"},
    // ㅜ and ㅠ set their bar a row higher or lower from initial to initial.
    pass::LoneVowelBars{U"ㅜㅠㅝㅟ"},
    pass::LoneFinalsInTheirRows{FinalRowShare},
    pass::SeparateAlike{},
    pass::MoveSharedStrokes{},
    pass::StripCoveredInk{},
    pass::TradeStrokesForLoneJamo{},
    // With a final, ㅗ ㅛ ㅜ ㅠ ㅡ share their initials and finals, which drew
    // the bar twice and left ㅗ's stem a pixel (쫀 and 쯘, 준 and 즌 a pixel
    // apart). The cut the fit matches is heavier than a screen's: its ink is
    // held to 0.91 of the cut's, within a tenth of the screen's.
    pass::KeepJamoApart{0.3, 0.01, 0.91, false},
};

// The hand-drawn initials stand a row or two higher or lower from vowel to
// vowel: each is drawn as one shape it really takes, and the horizontal
// vowels leave it room.
inline constexpr HangulPass HandwrittenPasses[] = {
    pass::HoldHorizontalVowelsLow{},
    pass::Fit{},
    pass::FitUnused{},
    pass::RepresentativeInitials{},
    pass::LoneFinalsInTheirRows{FinalRowShare},
    pass::SeparateAlike{},
    pass::MoveSharedStrokes{},
    pass::StripCoveredInk{},
    pass::TradeStrokesForLoneJamo{},
    // The initials and finals of a set that its real shapes left a pixel
    // apart (ㅈ/ㅊ, ㄷ/ㅌ, ㄻ/ㄿ) take the strokes the source tells them apart by.
    pass::KeepJamoApart{0.2, 0.5, 1.08, true},
};

// The ring of ㅇ before the vertical vowels with a final, and of ㅎ before
// them without one, came out a pixel heavier on one side (일 read as 윌).
inline constexpr pass::PinnedSyllable RoundedPins[] = {{U'일', true}, {U'하', true}};

// Fitted without holding glyphs to their own strokes, its ticks of ㅏ ㅑ and
// ㅓ ㅕ, set a row higher or lower from syllable to syllable, are drawn whole
// (the fit kept a one-pixel stub of each row: 난 read as 냔), as long as a
// screen draws them (ㅓ's longer); its lone jamo are mended after the fit: the finals below ㅏ ㅓ
// ㅐ carry the foot of the stem (all but ㄴ and ㅅ: 24 of 27), the initials beside ㅝ ㅞ ㅟ their
// stem (all but ㄸ: 16 of the 17 other than ㄱ and ㅋ), and the initials the bar of ㅜ.
inline constexpr HangulPass RoundedPasses[] = {
    pass::Fit{},
    pass::Pin{RoundedPins},
    pass::FitUnused{},
    pass::LoneVowelBars{U"ㅜㅠㅝㅞㅟ"},
    // Beside ㄱ and ㅋ with a final (권 read as 건).
    pass::VowelBars{U"ㅜㅠㅝㅞㅟ", 2},
    pass::WholeVowelTicks{U"ㅏㅑ", 2},
    pass::WholeVowelTicks{U"ㅓㅕ", 3},
    pass::LoneFinalsInTheirRows{FinalRowShare},
    pass::SeparateAlike{},
    pass::DropStrokesTheVowelsDraw{},
    pass::MoveSharedStrokes{},
    pass::MoveSharedFinalStrokes{FinalsPerSet - 3},
    pass::MoveWideInitialStrokes{InitialsPerSet - 2 - 1},
    pass::StripCoveredInk{},
    pass::TradeStrokesForLoneJamo{},
};

// clang-format off
inline constexpr std::array<HangulFace, 5> HangulFaces = {{
    // "한글 명조체": a serif (myeongjo) face. In its light cut the glyph that
    // 쇼 덕 묘 단 share with a neighbour a stroke away was fitted to the
    // commoner one: they weigh twice.
    {"HANGUL.FNT",   RidgeCut("/usr/share/fonts/truetype/unfonts-core/UnBatang.ttf", 132, 68), Unifont, WithLooseCut(FitWith(1.5), 60, 0.75), U"쇼덕묘단", MyeongjoPasses},
    // "한글 하안글": a heavy display (headline) face drawn for 16 pixels.
    {"HANHWP.FNT",   Headline, Unifont, FitWith(1.5, true, 0, Ownership::None, 1.65), {}, HeadlinePasses},
    // "한글 고딕체": a sans (gothic) face, every initial and vowel held to its
    // own strokes (held only beside the stems, more of its syllables came
    // within a stroke of a neighbour, and its text read worse).
    {"HANGODIC.FNT", Thinned(Outline("/usr/share/fonts/truetype/unfonts-core/UnDotum.ttf", 80), 120, 48, 32), Unifont, FitWith(1.5, true, 4.0, Ownership::All), {}, GothicPasses},
    // "한글 샘물체": a hand-written face.
    {"HANSAM.FNT",   Outline("/usr/share/fonts/truetype/unfonts-core/UnPilgi.ttf", 0), Unifont, FitWith(1.5), {}, HandwrittenPasses},
    // "한글  (1)": a rounded display face, not held to its own strokes (it
    // read worse so).
    {"HAN_1.FNT",    Outline("/usr/share/fonts/truetype/unfonts-core/UnDinaru.ttf", 128), Unifont, FitWith(3.0, true, 0, Ownership::None, 1.0), {}, RoundedPasses},
}};
// clang-format on

inline constexpr FontSource Console(std::string_view path) {
    return {path, "console-setup-linux"};
}

// clang-format off
inline constexpr std::array<LatinFace, 4> LatinFaces = {{
    // "영문 명조체": the PC's own VGA face, with its small serifs.
    {"ENGLISH.FNT",  Console("/usr/share/consolefonts/Uni2-VGA16.psf.gz"), Unifont},
    // "영문 고딕체": a bold sans face.
    {"ENGGODIC.FNT", Console("/usr/share/consolefonts/Uni2-TerminusBold16.psf.gz"), Unifont},
    // "영문  (1)": the same sans face, regular.
    {"ENG_1.FNT",    Console("/usr/share/consolefonts/Uni2-Terminus16.psf.gz"), Unifont},
    // "영문  (2)": the X terminal's fixed face.
    {"ENG_2.FNT",    Console("/usr/share/consolefonts/Uni2-Fixed16.psf.gz"), Unifont},
}};
// clang-format on

inline constexpr std::string_view SpecialFile = "SPECIAL.FNT";
inline constexpr const FontSource& SpecialSource = Gulim;
inline constexpr const FontSource& SpecialNumbers = Batang;
inline constexpr const FontSource& SpecialFiller = Unifont;

// The symbol and Hanja file: a 16-pixel bitmap face drawn for KS C 5601.
inline constexpr const FontSource& SymbolSource = Batang;
inline constexpr const FontSource& SymbolFiller = Unifont;

} // namespace catalog
