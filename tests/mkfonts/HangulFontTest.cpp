// The five Hangul files: where each jamo variant stands, that no slot is left
// blank, that composed text matches its source face, and the report's goal.
#include <gtest/gtest.h>

#include <bit>

#include "Agreement.h"
#include "FaceFigures.h"
#include "FontCatalog.h"
#include "FontDir.h"
#include "KsCode.h"
#include "Report.h"
#include "SyllableSlots.h"
#include "Text.h"

// Test names and messages show a face by its file name.
static void PrintTo(const HangulFace& face, std::ostream* out) {
    *out << face.file;
}

namespace {

Cell Composed(const TFontSet& set, char32_t syllable) {
    const WORD code = JohabOf(JamoOfSyllable(syllable));
    std::array<BYTE, 32> out{};
    ComposeGlyph(set, HighByte(code), LowByte(code), out);
    return LoadCell(out);
}

Cell Slot(const TFontSet& set, int glyph) {
    return LoadCell(std::span<const BYTE, 32>(set.hangulGlyphs.data() + 32 * glyph, 32));
}

class EachHangulFile : public testing::TestWithParam<HangulFace> {};

INSTANTIATE_TEST_SUITE_P(Files, EachHangulFile, testing::ValuesIn(catalog::HangulFaces),
                         [](const auto& info) {
                             std::string name(info.param.file);
                             std::erase(name, '.');
                             return name;
                         });

TEST(HangulSlots, FollowTheSetTables) {
    // 가 and 각 take different initial variants; 각 is glyphs 96, 195 and 237.
    EXPECT_EQ(SlotsOf(JamoOfSyllable(U'가')), (std::array<int, 3>{1, 153, 0}));
    EXPECT_EQ(SlotsOf(JamoOfSyllable(U'각')), (std::array<int, 3>{96, 195, 237}));
    EXPECT_NE(SlotsOf(JamoOfSyllable(U'가'))[0], SlotsOf(JamoOfSyllable(U'각'))[0]);
    EXPECT_EQ(SlotsOf(JamoOfSyllable(U'까'))[1], 152 + 21 * 1 + 1); // ㄲ is not ㄱ
    EXPECT_EQ(SlotsOf(JamoOfSyllable(U'카'))[1], 152 + 1);          // ㅋ is
    EXPECT_EQ(JohabOf(JamoOfSyllable(U'가')), 0x8861);
    EXPECT_EQ(JohabOf(JamoOfSyllable(U'힣')), 0xD3BD);
}

TEST_P(EachHangulFile, OringASyllablesThreeSlotsIsItsComposition) {
    const auto set = FontSetWith(std::string(GetParam().file));
    for (const char32_t c : {U'가', U'각', U'뷁', U'힣', U'똠', U'ㅢ'}) {
        if (c < FirstSyllable) {
            continue;
        }
        Cell ored{};
        for (int slot : SlotsOf(JamoOfSyllable(c))) {
            if (slot != 0) {
                ored = ored | Slot(*set, slot);
            }
        }
        EXPECT_EQ(ored, Composed(*set, c)) << static_cast<unsigned>(c);
    }
    EXPECT_NE(Slot(*set, 1), Slot(*set, 96)) << "ㄱ of 가 and of 각 must differ";
}

TEST_P(EachHangulFile, EveryJamoSlotHasInk) {
    const auto set = FontSetWith(std::string(GetParam().file));
    for (int g = 1; g < HangulGlyphCount - 1; ++g) {
        EXPECT_GT(InkCount(Slot(*set, g)), 0) << "glyph " << g;
    }
}

// Every Korean text of the menus, dialogs, status box and about box.
constexpr std::u32string_view Labels[] = {
    U"상용 조합형",
    U"삼성 조합형",
    U"금성 조합형",
    U"도깨비 II형",
    U"도깨비 II",
    U"KS   조합형",
    U"KSJ 조합형",
    U"KS   완성형",
    U"KS 완성형",
    U"7Bit 완성형",
    U"7Bits 완성형",
    U"청계천 7Bits",
    U"변 환  없음",
    U" 한글코드 ",
    U"소스화일 코드",
    U"저장화일 코드",
    U"읽어 들일 File의  한글코드는?",
    U"저장할 화일 %s 의 한글코드는?",
    U"  도움말",
    U"서류 번호        : %s",
    U"총 줄 수         : %4d Lines",
    U"현재위치     세로: %4d 번째 줄",
    U"             가로: %4d 번째 칸",
    U"한글 코드",
    U"     현재의  File: %s",
    U"     저장 할 File: %s",
    U"한:영 모드",
    U"한글",
    U"영문",
    U"한글 자판    (F8): %s",
    U"2벌식",
    U"3벌식",
    U"삽입:수정   (Ins): %s",
    U"삽입",
    U"수정",
    U"[달모에]은...",
    U"가로 막대기",
    U"불러 오기",
    U"저장 하기",
    U"아이콘 정렬",
    U"모두 닫는다",
    U"끝",
    U"영문 명조체",
    U"영문 고딕체",
    U"영문  (1)",
    U"영문  (2)",
    U"한글 명조체",
    U"한글 하안글",
    U"한글 고딕체",
    U"한글 샘물체",
    U"한글  (1)",
    U" 서류철 ",
    U"불러 오기 ",
    U"저장 하기 ",
    U"끝  ",
    U" 편집 ",
    U"블럭삭제  ",
    U"블럭이동  ",
    U"블럭복사  ",
    U"한줄삭제  ",
    U" 자판문자 ",
    U"특수문자",
    U"2 벌식  ",
    U"3 벌식  ",
    U" 글꼴  ",
    U"한글에디터 --- [달모에]",
    U"    영문 윈도우즈용  한글에디터입니다.",
    U"여러가지 한글코드를 편집할 수있습니다.",
    U"(한 서류당 5000 Line까지)",
    U"많이 참고 하였습니다.",
};

TEST_P(EachHangulFile, EveryLabelSyllableDrawsLikeItsSource) {
    const auto set = FontSetWith(std::string(GetParam().file));
    SourceFont source(GetParam().source);
    source.CentreOn(KsSyllables());
    for (const auto label : Labels) {
        for (const char32_t c : label) {
            if (c < FirstSyllable || c > LastSyllable) {
                continue;
            }
            const Cell cell = Composed(*set, c);
            EXPECT_GT(InkCount(cell), 8) << ToUtf8(label);
            const auto own = source.Glyph(c);
            ASSERT_TRUE(own.has_value()) << ToUtf8(label);
            EXPECT_GE(InkAgreement(cell, *own), 0.4)
                << ToUtf8(std::u32string(1, c)) << " of " << ToUtf8(label);
        }
    }
}

// Common syllables a stroke apart: each must compose closer to the source's
// picture of itself than to that of its neighbour, or the reader sees the
// neighbour. Pairs the source itself draws nearly alike are not held to it.
constexpr std::pair<char32_t, char32_t> Neighbours[] = {
    {U'먹', U'덕'}, {U'만', U'단'}, {U'머', U'더'}, {U'모', U'묘'}, {U'소', U'쇼'}, {U'오', U'요'},
    {U'도', U'됴'}, {U'조', U'죠'}, {U'구', U'규'}, {U'우', U'유'}, {U'는', U'느'}, {U'눈', U'누'},
    {U'날', U'난'}, {U'를', U'롤'}, {U'문', U'뭉'}, {U'음', U'흠'}, {U'할', U'활'},
};

TEST_P(EachHangulFile, SyllablesAStrokeApartStayApart) {
    const auto set = FontSetWith(std::string(GetParam().file));
    SourceFont source(GetParam().source);
    source.CentreOn(KsSyllables());
    for (const auto& [a, b] : Neighbours) {
        if (InkAgreement(*source.Glyph(a), *source.Glyph(b)) > 0.9) {
            continue;
        }
        for (const auto& [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
            const Cell cell = Composed(*set, self);
            EXPECT_GT(InkAgreement(cell, *source.Glyph(self)),
                      InkAgreement(cell, *source.Glyph(other)))
                << ToUtf8(std::u32string(1, self)) << " reads as "
                << ToUtf8(std::u32string(1, other));
        }
    }
}

TEST(HangulFiles, TheFiveFacesDifferVisibly) {
    std::vector<std::unique_ptr<TFontSet>> sets;
    for (const auto& face : catalog::HangulFaces) {
        sets.push_back(FontSetWith(std::string(face.file)));
    }
    for (std::size_t a = 0; a < sets.size(); ++a) {
        for (std::size_t b = a + 1; b < sets.size(); ++b) {
            double sum = 0;
            for (const char32_t c : KsSyllables()) {
                sum += InkAgreement(Composed(*sets[a], c), Composed(*sets[b], c));
            }
            EXPECT_LT(sum / static_cast<double>(KsSyllables().size()), 0.6)
                << catalog::HangulFaces[a].file << " and " << catalog::HangulFaces[b].file;
        }
    }
}

TEST(HangulFiles, ReportMeetsTheGoal) {
    const auto reports = ReportFaces(FontDir());
    ASSERT_EQ(reports.size(), 5u);
    int good = 0;
    for (const auto& r : reports) {
        EXPECT_GE(r.all.mean, 0.75) << r.file;
        EXPECT_GE(r.all.p5, 0.60) << r.file;
        EXPECT_GE(r.all.count, 2350u) << r.file;
        EXPECT_EQ(r.ks.count, 2350u) << r.file;
        EXPECT_EQ(r.all.worst.size(), 10u) << r.file;
        good += r.all.mean >= 0.85 ? 1 : 0;
    }
    EXPECT_GE(good, 3);
    EXPECT_TRUE(MeetsGoal(reports));
}

TEST(HangulFiles, HeadlineComposesBetterThanAPlainVote) {
    // A plain vote with a few rounds of descent reaches 0.89 / 0.76 on it,
    // but draws 201 KS syllables alike; with every syllable a picture of its
    // own, its common syllables drawn as the source draws them (이 and 아
    // with 에's ring, which reads better and matches their own less) and its
    // lone finals clean, the fit holds 0.88 / 0.75.
    for (const auto& r : ReportFaces(FontDir())) {
        if (r.file == "HANHWP.FNT") {
            EXPECT_GT(r.ks.mean, 0.88);
            EXPECT_GT(r.ks.p5, 0.75);
        }
    }
}

TEST(HangulFiles, EverySyllableHasAPictureOfItsOwn) {
    for (const auto& r : ReportFaces(FontDir())) {
        EXPECT_EQ(r.ksShared, 0u) << r.file;
        EXPECT_LE(r.allShared, 11u) << r.file;
    }
}

// The lone jamo as a reader types them (ㅋㅋ, ㅎㅎ) and the syllable each one
// would be mistaken for when it kept a stroke of the vowels.
constexpr std::pair<char32_t, char32_t> LoneJamo[] = {
    {U'ㄱ', U'기'}, {U'ㄴ', U'니'}, {U'ㄷ', U'디'}, {U'ㅁ', U'미'}, {U'ㅅ', U'시'},
    {U'ㅇ', U'이'}, {U'ㅈ', U'지'}, {U'ㅋ', U'키'}, {U'ㅎ', U'히'},
};

TEST_P(EachHangulFile, ALoneConsonantIsNotItsSyllableWithㅣ) {
    const auto set = FontSetWith(std::string(GetParam().file));
    for (const auto& [jamo, syllable] : LoneJamo) {
        const auto lone = ToJohab(std::u32string(1, jamo));
        ASSERT_EQ(lone.size(), 2u);
        const Cell alone = ComposedCell(*set, static_cast<WORD>((lone[0] << 8) | lone[1]));
        const Cell stem = Slot(*set, SlotsOf(JamoOfSyllable(syllable))[1]);
        int kept = 0;
        for (int y = 0; y < CellSize; ++y) {
            kept += std::popcount(static_cast<std::uint16_t>(alone[y] & stem[y]));
        }
        // At most a pixel or two where the consonant touches the stem.
        EXPECT_LE(kept * 5, InkCount(stem)) << ToUtf8(std::u32string(1, jamo)) << " reads as "
                                            << ToUtf8(std::u32string(1, syllable));
        EXPECT_NE(alone, Composed(*set, syllable));
    }
}

} // namespace

namespace {

// The share of the box around the initial's glyph that the composed syllable
// inks: ㅃ's four stems need their gaps, or 아빠 reads as a blot.
double InitialBoxInk(const TFontSet& set, char32_t syllable) {
    const Cell initial = Slot(set, SlotsOf(JamoOfSyllable(syllable))[0]);
    int left = CellSize, right = -1, top = CellSize, bottom = -1;
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) {
            if (Ink(initial, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return 0;
    }
    const Cell cell = Composed(set, syllable);
    int ink = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            ink += Ink(cell, x, y) ? 1 : 0;
        }
    }
    return static_cast<double>(ink) / ((right - left + 1) * (bottom - top + 1));
}

TEST_P(EachHangulFile, ㅃBeforeㅏIsNoBlot) {
    if (GetParam().file == "HANHWP.FNT") {
        GTEST_SKIP() << "a heavy headline face: its own ㅃ is nearly solid";
    }
    const auto set = FontSetWith(std::string(GetParam().file));
    for (const char32_t c : std::u32string_view(U"빠뼈")) {
        EXPECT_LE(InitialBoxInk(*set, c), 0.65) << ToUtf8(std::u32string(1, c));
    }
}

} // namespace

namespace {

// Pixels of the initial's top bar right beside its vowel's ink: ㄷ whose bar
// runs into ㅔ's first stem closes into ㅁ, and 데 reads as 메.
int TopBarTouchingVowel(const TFontSet& set, char32_t syllable) {
    const auto slots = SlotsOf(JamoOfSyllable(syllable));
    const Cell initial = Slot(set, slots[0]);
    const Cell vowel = Slot(set, slots[1]);
    int top = 0;
    while (top < CellSize && initial[static_cast<std::size_t>(top)] == 0) {
        ++top;
    }
    int touching = 0;
    for (int x = 0; top < CellSize && x + 1 < CellSize; ++x) {
        touching += Ink(initial, x, top) && !Ink(vowel, x, top) && Ink(vowel, x + 1, top) ? 1 : 0;
    }
    return touching;
}

TEST(HangulFiles, GothicㄷStaysOpenBeforeㅔAndㅐ) {
    const auto set = FontSetWith("HANGODIC.FNT");
    for (const char32_t c : std::u32string_view(U"데대")) {
        EXPECT_EQ(TopBarTouchingVowel(*set, c), 0)
            << ToUtf8(std::u32string(1, c)) << " reads as 메";
    }
    EXPECT_NE(Composed(*set, U'데'), Composed(*set, U'메'));
}

} // namespace

namespace {

// The face every start shows is as heavy as UnBatang as a screen draws it:
// cut from the outline at the grey level that keeps its thin strokes, it was
// a fifth heavier (는 ran into a blot, 내 read like 때).
TEST(HangulFiles, MyeongjoHasItsSourceScreenWeight) {
    const auto set = FontSetWith("HANGUL.FNT");
    SourceFont screen(ScreenRendering(catalog::HangulFaces[0].source));
    screen.CentreOn(KsSyllables());
    const double ink = MeanComposedInk(*set, KsSyllables());
    const double screenInk = MeanSourceInk(screen, KsSyllables());
    EXPECT_LT(ink, 1.1 * screenInk);
    EXPECT_GT(ink, 0.9 * screenInk);
}

} // namespace

namespace {

// A horizontal vowel typed alone shows its bar: the light cut's bar stands a
// row higher or lower from initial to initial, and the fit had put it into
// the initials (a lone ㅜ or ㅠ drew only its legs).
TEST(HangulFiles, MyeongjoLoneHorizontalVowelsShowTheirBar) {
    const auto set = FontSetWith("HANGUL.FNT");
    for (const char32_t jamo : std::u32string_view(U"ㅗㅛㅜㅠㅡ")) {
        const auto code = ToJohab(std::u32string(1, jamo));
        ASSERT_EQ(code.size(), 2u);
        const Cell alone = ComposedCell(*set, static_cast<WORD>((code[0] << 8) | code[1]));
        int widest = 0;
        for (const auto row : alone) {
            widest = std::max(widest, std::popcount(row));
        }
        EXPECT_GE(widest, 10) << ToUtf8(std::u32string(1, jamo));
    }
}

} // namespace
