// Finding by initial consonants: with the option on, consonants typed without
// a vowel stand for the syllables they begin (ㅎㄱ finds 한국, 학교, 하기),
// never across a space; a syllable of the pattern still matches only itself;
// replacing works on what was found.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "TestWindow.h"
#include "codes/Johab.h"
#include "codes/JohabLiteral.h"
#include "engine/Find.h"
#include "engine/Replace.h"
#include "platform/ModalService.h"

namespace {

using Lines = std::vector<std::string>;

// The high byte goes first, the order in which a two-byte character lies in a line.
std::string Code(WORD code) {
    return {static_cast<char>(HighByte(code)), static_cast<char>(LowByte(code))};
}

// What 2-beolsik typing leaves for consonants without a vowel: the second
// consonant becomes the final of the first's code (g r: initial ㅎ, final ㄱ).
const std::string TypedHG = Code(JohabFromIndices(19, 0, 1));
// Vowel index 0 means that the code has no vowel. Such a code is one two-byte character, though it
// holds two consonants.
const std::string TypedGS = Code(JohabFromIndices(1, 0, 19)); // r t: ㄱ with final ㅅ
const std::string LoneH = Bytes(Johab("ㅎ"));
const std::string LoneG = Bytes(Johab("ㄱ"));
const std::string LoneGG = Bytes(Johab("ㄲ"));

// Only the initials option is set; the others keep their defaults, so a test that needs more
// changes the returned copy.
FindOptions Initials(bool on = true) {
    FindOptions options;
    options.initials = on;
    return options;
}

// Every column of line where pattern matches.
std::vector<int> MatchColumns(const std::string& line, const std::string& typed,
                              const FindOptions& options) {
    // What was typed goes through SearchPattern once, and MatchesAt gets the result. Both must see
    // the same options, or the pattern would not suit the way it is compared.
    const std::string pattern = SearchPattern(typed, options);
    std::vector<int> found;
    // A byte from 0x80 up begins a two-byte character and the step skips its second byte, so no
    // match is tried from the middle of a syllable. In "한국 학교" the columns tried are 0, 2, 4, 5
    // and 7.
    for (std::size_t i = 0; i < line.size();
         i += static_cast<unsigned char>(line[i]) >= 0x80 ? 2 : 1) {
        if (MatchesAt(line, static_cast<int>(i), pattern, options)) {
            found.push_back(static_cast<int>(i));
        }
    }
    return found;
}

TEST(InitialsPattern, ConsonantsWithoutAVowelBecomeOneInitialEach) {
    EXPECT_EQ(SearchPattern(TypedHG, Initials()), LoneH + LoneG);
    EXPECT_EQ(SearchPattern(TypedGS, Initials()), LoneG + Bytes(Johab("ㅅ")));
    // The cluster ㄳ as a single jamo gives the same two initials as the typed code above, so both
    // ways of entering it find the same words.
    EXPECT_EQ(SearchPattern(Bytes(Johab("ㄳ")), Initials()), LoneG + Bytes(Johab("ㅅ")));
    // A pattern already made of single initials comes back unchanged.
    EXPECT_EQ(SearchPattern(LoneH + LoneG, Initials()), LoneH + LoneG);
    // Syllables, vowels and letters stay; without the option nothing changes.
    const std::string mixed = "a" + Bytes(Johab("한ㅏ"));
    EXPECT_EQ(SearchPattern(mixed, Initials()), mixed);
    EXPECT_EQ(SearchPattern(TypedHG, Initials(false)), TypedHG);
}

struct InitialsCase {
    const char* name;
    std::string line;
    std::string typed;
    FindOptions options;
    std::vector<int> expected;
    // Without this googletest would print the parameter as raw bytes when a case fails.
    friend void PrintTo(const InitialsCase& c, std::ostream* out) { *out << c.name; }
};

class InitialsMatching : public ::testing::TestWithParam<InitialsCase> {};

// Columns count bytes: each two-syllable word with its space takes 5, hence 0, 5, 10 and 15 in the
// first case. In the last one 'A' is at 0, 한 at 1, the space at 3 and 'a' at 4, so the matches
// start at 0 and 4.
TEST_P(InitialsMatching, FindsTheSyllablesTheConsonantsBegin) {
    const InitialsCase& c = GetParam();
    EXPECT_EQ(MatchColumns(c.line, c.typed, c.options), c.expected) << c.name;
}

FindOptions InitialsIgnoringCase() {
    FindOptions options = Initials();
    options.ignoreCase = true;
    return options;
}

// clang-format off
const InitialsCase InitialsCases[] = {
    {"words whose initials are ㅎ ㄱ", Bytes(Johab("한국 학교 하기 호감")), TypedHG, Initials(),
     {0, 5, 10, 15}},
    {"never across a space", Bytes(Johab("한 국")), TypedHG, Initials(), {}},
    {"inside a longer word", Bytes(Johab("대한국민")), TypedHG, Initials(), {2}},
    {"the jamo themselves too", Bytes(Johab("ㅎㄱ")), TypedHG, Initials(), {0}},
    {"without the option the typed code only", Bytes(Johab("한국")) + TypedHG, TypedHG,
     Initials(false), {4}},
    {"a syllable matches only itself", Bytes(Johab("한국 한글 학교")), Bytes(Johab("한")) + LoneG,
     Initials(), {0, 5}},
    {"ㄱ is not ㄲ", Bytes(Johab("까 가")), LoneG, Initials(), {3}},
    {"ㄲ is not ㄱ", Bytes(Johab("까 가")), LoneGG, Initials(), {0}},
    {"a code without a vowel is no syllable", Code(JohabFromIndices(19, 0, 1)) + Bytes(Johab("ㄱ")),
     LoneH, Initials(), {}},
    {"a final cluster typed as two consonants", Bytes(Johab("국수 고사")), TypedGS, Initials(),
     {0, 5}},
    {"Latin letters beside initials, case folded", "A" + Bytes(Johab("한 a하")), "a" + LoneH,
     InitialsIgnoringCase(), {0, 4}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, InitialsMatching, ::testing::ValuesIn(InitialsCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

class InitialsInDocument : public ::testing::Test {
protected:
    void SetUp() override { window = TestWindow::Open(); }
    void TearDown() override { window.reset(); }
    TEditBuffer& B() { return window->Buffer(); }

    ScriptedModalService modal;
    // The scope refers to modal and so has to be declared after it: members are destroyed in
    // reverse order, and the scope ends while modal still exists.
    ScopedModalService scope{modal};
    std::unique_ptr<TestWindow> window;
};

TEST_F(InitialsInDocument, FindShowsTheWholeMatch) {
    window->SetLines({"x", Bytes(Johab("그 한 국 말")), Bytes(Johab("우리 학교"))});
    const FindPlace p = FindText(B(), window->HWindow, TypedHG, Initials());
    ASSERT_TRUE(p.Found());
    EXPECT_EQ(p.line, 2);
    EXPECT_EQ(p.col, 5);
    EXPECT_EQ(B().curCol, 5);
    FindOptions next = Initials();
    // The cursor stands on the match just found; without this the search could report the same
    // place at once, with no way round the document.
    next.skipCurrent = true;
    const FindPlace again = FindText(B(), window->HWindow, TypedHG, next);
    EXPECT_EQ(again.line, 2); // the only match, found again around the end
    EXPECT_TRUE(again.wrapped);
}

TEST_F(InitialsInDocument, ReplaceAllReplacesWhatWasFound) {
    window->SetLines({Bytes(Johab("한국과 학교")), Bytes(Johab("한 국")), Bytes(Johab("하기"))});
    const ReplaceCount count = ReplaceAll(B(), window->HWindow, TypedHG, "--", Initials());
    EXPECT_EQ(count.replaced, 3);
    EXPECT_EQ(window->Lines(),
              (Lines{"--" + Bytes(Johab("과 ")) + "--", Bytes(Johab("한 국")), "--"}));
}

TEST_F(InitialsInDocument, ReplaceOneAtTheCursorThenFindTheNext) {
    window->SetLines({Bytes(Johab("한국 학교"))});
    // The find puts the cursor on the first match, which the replacement below needs: it replaces
    // what stands at the cursor.
    ASSERT_TRUE(FindText(B(), window->HWindow, TypedHG, Initials()).Found());
    const std::string school = Bytes(Johab("학교"));
    ReplaceStep step = ReplaceAndFindNext(B(), window->HWindow, TypedHG, "ab", Initials());
    EXPECT_TRUE(step.replaced);
    EXPECT_EQ(window->Line(0), "ab " + school);
    // "ab" takes 2 bytes where 한국 took 4, so 학교 moves from column 5 to 3. The next place must be
    // given in the changed line.
    EXPECT_EQ(step.next.col, 3);
    // This call relies on the previous one having left the cursor on the match at column 3.
    step = ReplaceAndFindNext(B(), window->HWindow, TypedHG, "cd", Initials());
    EXPECT_TRUE(step.replaced);
    EXPECT_EQ(window->Line(0), "ab cd");
    // The last match is gone, so a replacement succeeds while its search for the next one finds
    // nothing; the two results are independent.
    EXPECT_FALSE(step.next.Found());
}

} // namespace
