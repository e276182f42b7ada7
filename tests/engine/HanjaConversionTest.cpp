// The Hanja key's engine side: what it converts (the word before the cursor,
// with a syllable in composition, a block's first word, Hanja back to
// Hangul), the order of the candidates, and the replacement in the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "TestWindow.h"
#include "codes/HanjaDictionary.h"
#include "codes/JohabUnicode.h"
#include "engine/Composition.h"
#include "engine/HanjaConversion.h"
#include "platform/Keyboard.h"
#include "platform/ModalService.h"

namespace {

std::string J(std::string_view utf8) {
    const std::vector<BYTE> johab = Utf8ToJohab(utf8, SymbolPreference::KSSymbols);
    return {johab.begin(), johab.end()};
}

// A small dictionary, so the order of each list is known.
const HanjaDictionary& Small() {
    static const HanjaDictionary d = [] {
        HanjaDictionary loaded;
        loaded.Parse("대한:大寒:\n"
                     "대한:大韓:\n"
                     "대한민국:大韓民國:\n"
                     "민국:民國:\n"
                     "한국:寒國:\n"
                     "한국:韓國:대한민국\n"
                     "대:大:큰 대\n"
                     "한:韓:나라 이름 한\n"
                     "한:寒:찰 한\n"
                     "민:民:백성 민\n"
                     "국:國:나라 국\n"
                     "국:局:판 국\n"
                     "락:樂:즐길 락\n"
                     "악:樂:노래 악\n",
                     "small");
        return loaded;
    }();
    return d;
}

std::vector<std::string> Shown(const std::vector<HanjaChoice>& choices) {
    std::vector<std::string> out;
    for (const HanjaChoice& c : choices) {
        out.push_back(std::to_string(c.offset) + ":" + c.replacement);
    }
    return out;
}

class HanjaKey : public ::testing::Test {
protected:
    void SetUp() override { window = TestWindow::Open(); }
    void TearDown() override { window.reset(); }
    TEditBuffer& B() { return window->Buffer(); }
    // The cursor on column of line, as the arrows would put it.
    void At(int line, int column) {
        for (int i = 0; i < line; ++i) {
            window->Key(VK_DOWN);
        }
        window->PutCursor(column);
    }

    ScriptedModalService modal;
    ScopedModalService scope{modal};
    std::unique_ptr<TestWindow> window;
};

TEST_F(HanjaKey, TheTargetIsTheRunAtTheCursor) {
    struct Case {
        const char* name;
        std::string line;
        int column;
        std::string text; // "" when there is nothing to convert
        int col;
        bool toHanja;
        bool anchoredAtEnd;
    };
    const Case cases[] = {
        {"the word before the cursor", J("우리 한국 사람"), 9, J("한국"), 5, true, true},
        {"at the line's end", J("우리 한국"), 9, J("한국"), 5, true, true},
        {"the word the cursor stands on", J("한국말 x"), 0, J("한국말"), 0, true, false},
        {"Hanja before the cursor", "(" + J("韓國") + ")", 5, J("韓國"), 1, false, true},
        {"Hangul right after Hanja is a run of its own", J("韓國한국"), 8, J("한국"), 4, true,
         true},
        {"nothing at a space", J("한국  사람"), 5, "", 0, true, true},
        {"Latin is not converted", "abc", 3, "", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->SetLines({c.line});
        At(0, c.column);
        const HanjaTarget t = FindHanjaTarget(B());
        ASSERT_EQ(t.Found(), !c.text.empty());
        if (t.Found()) {
            EXPECT_EQ(t.text, c.text);
            EXPECT_EQ(t.col, c.col);
            EXPECT_EQ(t.toHanja, c.toHanja);
            EXPECT_EQ(t.anchoredAtEnd, c.anchoredAtEnd);
            EXPECT_FALSE(t.composing);
        }
    }
}

TEST_F(HanjaKey, ASyllableInCompositionBelongsToTheWord) {
    window->SetLines({"x"});
    window->Type("gksrnr"); // 한국, 국 still in composition
    ASSERT_NE(InComposition(B()), 0);
    const HanjaTarget t = FindHanjaTarget(B());
    ASSERT_TRUE(t.Found());
    EXPECT_EQ(t.text, J("한국"));
    EXPECT_EQ(t.col, 0);
    EXPECT_TRUE(t.composing);
    const std::vector<HanjaChoice> choices = HanjaChoices(Small(), t);
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices[0].replacement, J("韓國"));
    EXPECT_EQ(ApplyHanjaChoice(B(), window->HWindow, t, choices[0]), 1);
    EXPECT_EQ(window->Line(0), J("韓國") + "x");
    EXPECT_EQ(InComposition(B()), 0);
    EXPECT_EQ(B().curCol, 4); // behind the word, where typing goes on
}

TEST_F(HanjaKey, ABlocksFirstWordWhenTheCursorLeftTheBlock) {
    window->SetLines({J("  대한 사람"), J("둘째 줄"), J("셋째")});
    window->Key(VK_DOWN, KEY_SHIFT); // marks line 0, the cursor goes to line 1
    ASSERT_EQ(B().blockOn, 1);
    ASSERT_EQ(B().curLine, 1);
    HanjaTarget t = FindHanjaTarget(B());
    ASSERT_TRUE(t.Found());
    EXPECT_EQ(t.line, 0);
    EXPECT_EQ(t.text, J("대한"));
    EXPECT_EQ(t.col, 2);
    EXPECT_FALSE(t.anchoredAtEnd);
    // Inside the block the cursor's own word comes first.
    window->SetLines({J("  대한 사람"), J("둘째 줄")});
    B().blockOn = 1;
    B().blockFirst = B().blockLast = 0;
    window->PutCursor(11);
    t = FindHanjaTarget(B());
    EXPECT_EQ(t.text, J("사람"));
    EXPECT_TRUE(t.anchoredAtEnd);
}

TEST_F(HanjaKey, TheLongestWordFirstThenShorterThenEachSyllable) {
    HanjaTarget t;
    t.line = 0;
    t.text = J("대한민국");
    EXPECT_EQ(Shown(HanjaChoices(Small(), t)),
              (std::vector<std::string>{"0:" + J("大韓民國"), "4:" + J("民國"), "0:" + J("大"),
                                        "2:" + J("韓"), "2:" + J("寒"), "4:" + J("民"),
                                        "6:" + J("國"), "6:" + J("局")}));
    // Anchored at its start, the words begin with it.
    t.text = J("대한사람");
    t.anchoredAtEnd = false;
    EXPECT_EQ(Shown(HanjaChoices(Small(), t)),
              (std::vector<std::string>{"0:" + J("大寒"), "0:" + J("大韓"), "0:" + J("大"),
                                        "2:" + J("韓"), "2:" + J("寒")}));
    // No word: the syllable at the anchor alone.
    t.text = J("사민");
    t.anchoredAtEnd = true;
    EXPECT_EQ(Shown(HanjaChoices(Small(), t)), (std::vector<std::string>{"2:" + J("民")}));
    t.text = J("없다");
    EXPECT_TRUE(HanjaChoices(Small(), t).empty());
}

TEST_F(HanjaKey, HanjaGiveTheirReadingsBack) {
    HanjaTarget t;
    t.line = 0;
    t.text = J("韓國");
    t.toHanja = false;
    EXPECT_EQ(Shown(HanjaChoices(Small(), t)),
              (std::vector<std::string>{"0:" + J("한국"), "0:" + J("한"), "2:" + J("국")}));
    t.text = J("樂");
    const std::vector<HanjaChoice> music = HanjaChoices(Small(), t);
    // This code of 樂 is the one KS files under 악: that reading first.
    EXPECT_EQ(Shown(music), (std::vector<std::string>{"0:" + J("악"), "0:" + J("락")}));
    EXPECT_EQ(music[0].meaning, J("노래 악"));
}

TEST_F(HanjaKey, TheChoiceReplacesOnlyItsPart) {
    window->SetLines({J("우리 대한민국 만세")});
    At(0, 13);
    const HanjaTarget t = FindHanjaTarget(B());
    const std::vector<HanjaChoice> choices = HanjaChoices(Small(), t);
    const auto min = std::find_if(choices.begin(), choices.end(),
                                  [](const HanjaChoice& c) { return c.replacement == J("民"); });
    ASSERT_NE(min, choices.end());
    EXPECT_EQ(ApplyHanjaChoice(B(), window->HWindow, t, *min), 1);
    EXPECT_EQ(window->Line(0), J("우리 대한民국 만세"));
    EXPECT_EQ(B().curCol, 13);
    EXPECT_EQ(B().modified, 1);
    // A line that no longer holds the word is left alone.
    EXPECT_EQ(ApplyHanjaChoice(B(), window->HWindow, t, *min), 0);
    EXPECT_EQ(window->Line(0), J("우리 대한民국 만세"));
}

} // namespace
