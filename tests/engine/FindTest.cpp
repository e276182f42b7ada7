// Finding and replacing by whole characters: matches that straddle two
// characters never count, Latin case folds only on one-byte characters, the
// search crosses lines both ways and wraps around with a report, the found
// text is shown and its line marked, and replacing all is one undo step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "UndoTestSupport.h"
#include "codes/JohabLiteral.h"
#include "engine/Find.h"
#include "engine/Replace.h"

namespace {

using navigation_test::DocumentIsSound;
using navigation_test::NumberedLines;
using undo_test::State;
using undo_test::Undoable;
using Lines = std::vector<std::string>;

const std::string Ga = Bytes(Johab("가"));  // 0x88 0x61: its second byte is 'a'
const std::string Gae = Bytes(Johab("개")); // 0x88 0x81
const std::string Na = Bytes(Johab("나"));  // 0x90 0x61
// Two syllables, four bytes. Columns in this file count bytes, so a match behind this text starts
// 4 columns further on.
const std::string Hangul = Bytes(Johab("한글"));

// A byte from 0x80 up starts a two-byte character. A pattern that ends on such a byte alone would
// match half a character, so it is refused, and so is an empty one.
TEST(WholeCharacters, APatternMustEndWithAWholeCharacter) {
    EXPECT_TRUE(IsWholeText("a" + Ga));
    EXPECT_FALSE(IsWholeText(""));
    EXPECT_FALSE(IsWholeText(Ga.substr(0, 1)));
    EXPECT_FALSE(IsWholeText("a" + Ga + Na.substr(0, 1)));
}

// One line of text, the pattern and where it should first match, in bytes: in "ab" followed by 한글
// the second syllable is at column 4.
struct MatchCase {
    const char* name;
    std::string line;
    std::string pattern;
    bool ignoreCase;
    int expected; // the first match's column, -1 for none
};

// clang-format off
const std::vector<MatchCase> MatchCases = {
    {"a letter", "xyz", "y", false, 1},
    {"a syllable", "ab" + Hangul, Bytes(Johab("글")), false, 4},
    {"mixed text", "x" + Hangul + "ok", Bytes(Johab("글")) + "o", false, 3},
    {"a letter is not a second byte", Ga + Ga, "a", false, -1},
    {"a letter after a second byte", Ga + "a", "a", false, 2},
    {"across two characters: second byte and next first byte", Gae + Ga,
     std::string("\x81\x88"), false, -1},
    {"letter and syllable straddling", Ga + Na, "a" + Na, false, -1},
    {"the same bytes on a boundary", "x" + std::string("\x81\x88") + Ga, std::string("\x81\x88"),
     false, 1},
    {"case folded", "say HeLLo", "hello", true, 4},
    {"case kept", "say HeLLo", "hello", false, -1},
    {"a second byte never folds", std::string("\x88\x41") + "b", Ga + "b", true, -1},
    {"a Korean character matched among folded letters", "X" + Ga + "Y", "x" + Ga + "y", true, 0},
};
// clang-format on

class Matching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Matching, FindsWholeCharactersOnly) {
    const MatchCase& c = GetParam();
    int found = -1;
    // MatchesAt is asked only at character starts, which is what keeps out straddling matches. In
    // 가 followed by "a" the walk goes from 0 to 2, so the "a" inside the syllable at 1 is never
    // tried.
    for (int i = 0; i < static_cast<int>(c.line.size()) && found < 0;) {
        if (MatchesAt(c.line, i, c.pattern, c.ignoreCase)) {
            found = i;
        }
        // The cast matters: where char is signed, a first byte such as 0x88 is negative and would
        // never count as 0x80 or more.
        i += static_cast<unsigned char>(c.line[static_cast<std::size_t>(i)]) >= 0x80 ? 2 : 1;
    }
    EXPECT_EQ(found, c.expected);
}

// The cases are numbered because test names may hold only letters, digits and underscores, and the
// descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(Cases, Matching, ::testing::ValuesIn(MatchCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

class Find : public Undoable {
public:
    // A successful search also moves the cursor to the match and marks its line, so the searches
    // in a test build on one another. The default options go forward and accept a match right at
    // the cursor.
    FindPlace Search(std::string_view pattern, FindOptions options = {}) {
        return FindText(B(), W(), pattern, options);
    }
};

TEST_F(Find, TheDocumentSearchUsesTheSameWalk) {
    // The straddling bytes of a whole document never match, on any line.
    Load({Gae + Ga, "x" + Gae + Ga, Ga + Na});
    EXPECT_FALSE(Search("\x81\x88").Found());
    EXPECT_FALSE(Search("a" + Na).Found());
    EXPECT_EQ(B().curLine, 0); // nothing found, nothing moved
    EXPECT_EQ(B().blockOn, 0);
    const FindPlace place = Search(Na);
    ASSERT_TRUE(place.Found());
    EXPECT_EQ(place.line, 2);
    EXPECT_EQ(place.col, 2);
}

TEST_F(Find, ForwardAcrossLinesAndAroundTheEnd) {
    Load({"one " + Hangul, "two", "three " + Hangul, "four " + Hangul}, 1, 0, 1);
    FindOptions next;
    // Without this a repeated search would stay on the match the cursor is already on.
    next.skipCurrent = true;
    FindPlace p = Search(Hangul);
    EXPECT_EQ(p.line, 2);
    EXPECT_EQ(p.col, 6);
    EXPECT_FALSE(p.wrapped);
    EXPECT_EQ(B().curLine, 2);
    EXPECT_EQ(B().curCol, 6);
    p = Search(Hangul); // without skipping, the match at the cursor again
    EXPECT_EQ(p.line, 2);
    p = Search(Hangul, next);
    EXPECT_EQ(p.line, 3);
    EXPECT_FALSE(p.wrapped);
    p = Search(Hangul, next);
    EXPECT_EQ(p.line, 0);
    EXPECT_EQ(p.col, 4);
    EXPECT_TRUE(p.wrapped);
    EXPECT_TRUE(DocumentIsSound(B()));
}

TEST_F(Find, BackwardAcrossLinesAndAroundTheStart) {
    Load({"ab ab", "x", "ab"}, 1, 0, 1);
    FindOptions back;
    back.backward = true;
    FindPlace p = Search("ab", back);
    EXPECT_EQ(p.line, 0);
    EXPECT_EQ(p.col, 3);
    EXPECT_FALSE(p.wrapped);
    p = Search("ab", back);
    EXPECT_EQ(p.col, 0);
    p = Search("ab", back);
    EXPECT_EQ(p.line, 2);
    EXPECT_TRUE(p.wrapped);
}

TEST_F(Find, TheOnlyMatchIsFoundAgainAfterWrapping) {
    // The cursor starts at column 4, inside the match that begins at 3. Going forward misses it,
    // so it is reached only after passing through the whole document.
    Load({"xx", "yy key", "zz"}, 1, 4, 1);
    FindOptions next;
    next.skipCurrent = true;
    FindPlace p = Search("key", next);
    EXPECT_EQ(p.line, 1);
    EXPECT_EQ(p.col, 3);
    EXPECT_TRUE(p.wrapped);
    FindOptions back;
    back.backward = true;
    p = Search("key", back);
    EXPECT_EQ(p.col, 3);
    EXPECT_TRUE(p.wrapped);
}

TEST_F(Find, TheFoundTextIsShownAndItsLineMarked) {
    Lines lines = NumberedLines(400);
    lines[300] = std::string(130, '.') + "needle";
    Load(lines, 5, 0, 5);
    const FindPlace p = Search("needle");
    ASSERT_TRUE(p.Found());
    const TEditBuffer& b = B();
    EXPECT_EQ(b.curLine, 300);
    EXPECT_EQ(b.curCol, 130);
    EXPECT_LE(b.topLine, 300);
    // winRows is the index of the last visible row, so a line at topLine + winRows is still in
    // view.
    EXPECT_GE(b.topLine + b.winRows, 300);
    EXPECT_LE(b.leftCol, 130);
    EXPECT_LE(130 + 6, b.leftCol + b.winCols); // the whole match in view
    EXPECT_EQ(b.leftCol + b.caretCol, 130);
    EXPECT_EQ(b.blockOn, 1);
    EXPECT_EQ(b.blockFirst, 300);
    EXPECT_EQ(b.blockLast, 300);
    EXPECT_TRUE(DocumentIsSound(b));
    // The line is drawn marked, the match where the caret is.
    const std::string shown = window->Line(300).substr(static_cast<std::size_t>(b.leftCol));
    // The whole visible rest of the line is compared as inverse, not just the match, because the
    // block marks entire lines.
    EXPECT_EQ(window->Shown(0, b.caretRow, static_cast<int>(shown.size())),
              window->Picture(shown, true));
}

TEST_F(Find, ASyllableInCompositionIsFinishedFirst) {
    Load({"", "gone"});
    Type("rk"); // 가 in composition
    ASSERT_NE(B().imeState, 0);
    ASSERT_TRUE(Search("gone").Found());
    EXPECT_EQ(window->Line(0), Ga);
    EXPECT_EQ(B().imeState, 0);
}

TEST_F(Find, ReplaceAllIsOneUndoStep) {
    const std::string Il = Bytes(Johab("일"));
    Load({Il + "a" + Il, Ga + Il, "x", Il + Il + Il}, 2, 1, 2);
    const State before = Now();
    ReplaceCount count;
    // Each replacement turns two bytes into three, so the later matches in a line shift as it
    // goes. The count is 2 + 1 + 3 = 6.
    Do(UndoKind::Other, [&] { count = ReplaceAll(B(), W(), Il, "one", false); });
    EXPECT_EQ(count.replaced, 6);
    EXPECT_EQ(count.skipped, 0);
    EXPECT_EQ(window->Lines(), (Lines{"oneaone", Ga + "one", "x", "oneoneone"}));
    EXPECT_EQ(B().modified, 1);
    EXPECT_TRUE(DocumentIsSound(B()));
    EXPECT_EQ(history.UndoableSteps(), 1u);
    ASSERT_EQ(Undo(), 1);
    // The one undo has to bring back the full recorded state, and with it the unmodified flag.
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(B().modified, 0);
}

// The search goes on behind the text just written. Since "aa" contains the pattern "a", looking at
// it again would keep finding matches in its own output.
TEST_F(Find, ReplaceAllNeverRescansWhatItWrote) {
    Load({"aaa", Ga + "a"});
    const ReplaceCount count = ReplaceAll(B(), W(), "a", "aa", false);
    EXPECT_EQ(count.replaced, 4); // the second byte of 가 is no letter
    EXPECT_EQ(window->Lines(), (Lines{"aaaaaa", Ga + "aa"}));
}

// 140 + 8 = 148 bytes do not fit into a line, so that match is counted as skipped and its line
// stays untouched, while the one on the next line is still replaced.
TEST_F(Find, AReplacementWithoutRoomIsLeftOut) {
    Load({std::string(140, '-') + "ab", "ab"});
    const ReplaceCount count = ReplaceAll(B(), W(), "ab", "abcdefgh", false);
    EXPECT_EQ(count.replaced, 1);
    EXPECT_EQ(count.skipped, 1);
    EXPECT_EQ(window->Line(0), std::string(140, '-') + "ab");
    EXPECT_EQ(window->Line(1), "abcdefgh");
    EXPECT_FALSE(ReplaceAll(B(), W(), "ab", Ga.substr(0, 1), false).replaced); // not whole
}

// Each call replaces the match at the cursor, if there is one, and moves to the next. The first
// leaves 4 bytes for "cat", so the second "cat" starts at 4 + 5 = 9.
TEST_F(Find, ReplaceOneThenFindTheNext) {
    Load({"cat dog cat", "cat"});
    const FindOptions options;
    ReplaceStep step = ReplaceAndFindNext(B(), W(), "cat", Hangul, options);
    EXPECT_TRUE(step.replaced);
    EXPECT_EQ(window->Line(0), Hangul + " dog cat");
    EXPECT_EQ(step.next.line, 0);
    EXPECT_EQ(step.next.col, 9);
    EXPECT_EQ(B().curCol, 9);
    step = ReplaceAndFindNext(B(), W(), "cat", Hangul, options);
    EXPECT_EQ(window->Line(0), Hangul + " dog " + Hangul);
    EXPECT_EQ(step.next.line, 1);
    EXPECT_FALSE(step.next.wrapped);
    step = ReplaceAndFindNext(B(), W(), "cat", Hangul, options);
    EXPECT_TRUE(step.replaced);
    // With no match left the replacement still counts, and only the search part reports nothing.
    EXPECT_FALSE(step.next.Found());
    EXPECT_EQ(window->Lines(), (Lines{Hangul + " dog " + Hangul, Hangul}));
    EXPECT_EQ(B().curCol, 4); // behind the last replacement
    EXPECT_TRUE(DocumentIsSound(B()));
    // Away from a match it only finds.
    step = ReplaceAndFindNext(B(), W(), Hangul, "x", options);
    EXPECT_FALSE(step.replaced);
    EXPECT_EQ(step.next.line, 0);
    EXPECT_TRUE(step.next.wrapped);
}

} // namespace
