// The syllable in composition inside a window: key mapping, drawing at the
// caret, commits into the line, Backspace in composition and layout switches.
#include <gtest/gtest.h>

#include <string>

#include "TestWindow.h"
#include "TypingKeys.h"
#include "engine/Composition.h"
#include "engine/Jamo.h"
#include "engine/KeyTables.h"
#include "engine/Layout.h"
#include "platform/Keyboard.h"

namespace {

std::string Bytes(uint16 code) {
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

class Composition : public ::testing::Test {
protected:
    void SetUp() override { ResetKeyState(); }
    void TearDown() override { ResetKeyState(); }

    std::unique_ptr<TestWindow> window = TestWindow::Open(640, 400, 1);
    TEditBuffer& b = window->Buffer();

    // The caret cell shows code and the line is as it was.
    void ExpectComposing(uint16 code, int16 state) {
        EXPECT_EQ(b.imeCur, code);
        EXPECT_EQ(b.imeState, state);
        EXPECT_EQ(window->Shown(b.caretCol, b.caretRow, 2), window->Picture(Bytes(code)));
    }
};

TEST_F(Composition, MapKeyFollowsTheShiftKeyNotTheCharacter) {
    SetModifierState(0);
    EXPECT_EQ(MapKey(b, 'a'), I_MIEUM);
    EXPECT_EQ(MapKey(b, 'A'), I_MIEUM); // Caps Lock gives 'A' without Shift
    EXPECT_EQ(MapKey(b, 'r'), I_GIYEOK);
    EXPECT_EQ(MapKey(b, '1'), '1');
    EXPECT_EQ(MapKey(b, ' '), ' ');
    SetModifierState(KEY_SHIFT);
    EXPECT_EQ(MapKey(b, 'A'), I_MIEUM);
    EXPECT_EQ(MapKey(b, 'r'), I_SSANGGIYEOK); // Shift with Caps Lock gives 'r'
    EXPECT_EQ(MapKey(b, '!'), '!');
    EXPECT_EQ(MapKey(b, ' '), ToggleKey);
    b.layout2 = 0;
    SelectLayout(b);
    EXPECT_EQ(MapKey(b, '!'), F_JIEUT);
    EXPECT_EQ(MapKey(b, 'b'), '!');
    SetModifierState(0);
    EXPECT_EQ(MapKey(b, '!'), F_HIEUT);
    EXPECT_EQ(MapKey(b, '/'), V_O);
}

// Typed as on a US keyboard (Shift for the shifted symbols), every key that is
// no letter gives its own character in the 2-beolsik layout, and the ones the
// 3-beolsik layout leaves on their keys do there too.
TEST_F(Composition, SymbolKeysGiveTheirCharacters) {
    for (int c = 0x21; c <= 0x7E; ++c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            continue;
        }
        SetModifierState(typing_keys::NeedsShift(static_cast<char>(c)) ? KEY_SHIFT : 0);
        EXPECT_EQ(MapKey(b, static_cast<uint16>(c)), c) << static_cast<char>(c);
    }
    b.layout2 = 0;
    SelectLayout(b);
    for (const char c : std::string_view(".,-=[]\\`\"#$%&()*+?@^_{}|~:")) {
        SetModifierState(typing_keys::NeedsShift(c) ? KEY_SHIFT : 0);
        EXPECT_EQ(MapKey(b, static_cast<uint16>(c)), c) << c;
    }
}

TEST_F(Composition, MapKeyOutsideHangulModeAndOnTheSpecialKeyboard) {
    b.hangulMode = 0;
    EXPECT_EQ(MapKey(b, 'a'), 'a');
    EXPECT_EQ(MapKey(b, 0x7F), 0x7F);
    b.specialMode = 1;
    // English mode: every character 1 to 0x80 goes to the special keyboard.
    EXPECT_EQ(MapKey(b, '!'), 0xA0);
    EXPECT_EQ(MapKey(b, 13), 13 + 0x7F);
    EXPECT_EQ(MapKey(b, ' '), 0x9F);
    EXPECT_EQ(MapKey(b, 8), 8 + 0x7F);
    EXPECT_EQ(MapKey(b, 1), 0x80);
    EXPECT_EQ(MapKey(b, 0x80), 0xFF);
    EXPECT_EQ(MapKey(b, 0x81), 0x81);
    // Hangul mode: Enter, space and Backspace keep their function.
    b.hangulMode = 1;
    EXPECT_EQ(MapKey(b, 13), 13);
    EXPECT_EQ(MapKey(b, ' '), ' ');
    EXPECT_EQ(MapKey(b, 8), 8);
    EXPECT_EQ(MapKey(b, 'a'), 'a' + 0x7F);
    // Shift+Space is the toggle before anything else.
    SetModifierState(KEY_SHIFT);
    EXPECT_EQ(MapKey(b, ' '), ToggleKey);
}

TEST_F(Composition, SelectAndToggleLayoutSetStepAndTables) {
    EXPECT_EQ(b.keyTable, &KeyTable2);
    EXPECT_EQ(b.keyTableShift, &KeyTable2Shift);
    ToggleLayout(b);
    EXPECT_EQ(b.layout2, 0);
    EXPECT_EQ(b.keyTable, &KeyTable3);
    EXPECT_EQ(b.keyTableShift, &KeyTable3Shift);
    const ImeStepFn three = b.imeStep;
    ToggleLayout(b);
    EXPECT_EQ(b.layout2, 1);
    EXPECT_EQ(b.keyTable, &KeyTable2);
    EXPECT_NE(b.imeStep, three);
}

TEST_F(Composition, SyllableIsDrawnAtTheCaretAndNotWritten) {
    window->Type("rk");
    ExpectComposing(0x8861, 2); // 가
    EXPECT_EQ(window->Line(0), "");
    EXPECT_EQ(b.curLen, 0);
    EXPECT_EQ(InComposition(b), 1);
}

TEST_F(Composition, VowelTakesTheLastConsonantIntoTheNextSyllable) {
    window->Type("ekfr");
    ExpectComposing(0x946A, 3); // 닭
    window->Type("k");
    EXPECT_EQ(window->Line(0), Bytes(0x9469)); // 달
    EXPECT_EQ(b.caretCol, 2);
    ExpectComposing(0x8861, 2); // 가, drawn at the new caret place
    EXPECT_EQ(b.modified, 1);
}

TEST_F(Composition, DoubleInitialsAndTheOnesThatCannotEndASyllable) {
    window->Type("rr");
    ExpectComposing(0x8C41, 1); // ㄲ
    window->Char(' ');
    window->Type("eE"); // ㄷ then Shift+E (ㄸ)
    EXPECT_EQ(window->Line(0), Bytes(0x8C41) + " " + Bytes(0x9441));
    ExpectComposing(0x9841, 1);
}

TEST_F(Composition, CompoundVowelAndTheVowelThatEndsIt) {
    window->Type("hk");
    ExpectComposing(0x85C1, 2); // ㅘ
    window->Type("l");
    EXPECT_EQ(window->Line(0), Bytes(0x85C1));
    ExpectComposing(0x87A1, 2); // ㅣ
}

TEST_F(Composition, ThreeBeolsikFinalsAndTheirCommit) {
    window->Key(VK_F8);
    ASSERT_EQ(b.layout2, 0);
    window->Type("xq");
    ExpectComposing(0x8444, 3); // lone ㄳ
    window->Char(' ');
    window->Type("kfs");
    ExpectComposing(0x8865, 3); // 간
    window->Type("k");
    EXPECT_EQ(window->Line(0), Bytes(0x8444) + " " + Bytes(0x8865));
    ExpectComposing(0x8841, 1);
}

TEST_F(Composition, BackspaceTakesBackOneKeyAtATime) {
    window->Type("ekf");
    ExpectComposing(0x9469, 3); // 달
    window->Char(8);
    ExpectComposing(0x9461, 2); // 다
    window->Char(8);
    ExpectComposing(0x9441, 1); // ㄷ
    window->Char(8);
    EXPECT_EQ(b.imeState, 0);
    EXPECT_EQ(b.imeCur, FillSyllable);
    EXPECT_EQ(b.imeCount, 0);
    EXPECT_EQ(window->Line(0), "");
    EXPECT_EQ(b.modified, 0);
    EXPECT_TRUE(window->IsWhite(0, 0, 16, 16));
    window->Char(8); // now an ordinary Backspace at column 0: nothing
    EXPECT_EQ(window->Line(0), "");
}

TEST_F(Composition, OneBackspaceRemovesASyllableTheVowelRuleBuilt) {
    window->Type("rksk"); // 가 committed, 나 composing from one key
    ASSERT_EQ(window->Line(0), Bytes(0x8861));
    window->Char(8);
    EXPECT_EQ(b.imeState, 0);
    EXPECT_EQ(window->Line(0), Bytes(0x8861));
    EXPECT_EQ(b.caretCol, 2);
}

TEST_F(Composition, BackspaceInsideALineLeavesTheReservedCells) {
    window->SetLines({"ab"});
    window->PutCursor(1);
    window->Type("r");
    ASSERT_EQ(window->Line(0), "a  b"); // two cells reserved for the syllable
    window->Char(8);
    EXPECT_EQ(b.imeState, 0);
    EXPECT_EQ(window->Line(0), "a  b");
}

TEST_F(Composition, LayoutSwitchKeepsTheSyllable) {
    window->Type("rk");
    window->Key(VK_F8);
    EXPECT_EQ(b.layout2, 0);
    ExpectComposing(0x8861, 2);
    window->Type("s"); // 3-beolsik: final ㄴ
    ExpectComposing(0x8865, 3);
    EXPECT_EQ(window->Line(0), "");
}

TEST_F(Composition, PlainCharacterCommitsFirstAndGoesAfterTheSyllable) {
    window->Type("rk1");
    EXPECT_EQ(window->Line(0), Bytes(0x8861) + "1");
    EXPECT_EQ(b.imeState, 0);
    EXPECT_EQ(b.caretCol, 3);
    EXPECT_EQ(b.curCol, 3);
}

TEST_F(Composition, CommitAtTheLineEndGrowsTheLine) {
    window->SetLines({"ab"});
    window->PutCursor(2);
    window->Type("rk");
    ASSERT_EQ(CommitSyllable(b, window->HWindow), 1);
    EXPECT_EQ(window->Line(0), "ab" + Bytes(0x8861));
    EXPECT_EQ(b.curLen, 4);
    EXPECT_EQ(b.imeState, 0);
    EXPECT_EQ(b.imeCur, FillSyllable);
    EXPECT_EQ(b.imeDone, FillSyllable);
    EXPECT_EQ(b.imeCount, 0);
    EXPECT_EQ(b.modified, 1);
    // Nothing in composition: nothing happens.
    b.modified = 0;
    EXPECT_EQ(CommitSyllable(b, window->HWindow), 0);
    EXPECT_EQ(b.curLen, 4);
    EXPECT_EQ(b.modified, 0);
}

TEST_F(Composition, CommitOverwritesTheReservedCellsInsideALine) {
    window->SetLines({"ab"});
    window->PutCursor(1);
    window->Type("rk");
    ASSERT_EQ(window->Line(0), "a  b");
    CommitSyllable(b, window->HWindow);
    EXPECT_EQ(window->Line(0), "a" + Bytes(0x8861) + "b");
}

TEST_F(Composition, OverwriteModeReplacesTwoCells) {
    window->SetLines({"abcd"});
    b.insertMode = 0;
    window->Type("rk.");
    EXPECT_EQ(window->Line(0), Bytes(0x8861) + ".d");
}

TEST_F(Composition, OverwriteOverTheLastByteEndsTheLineAfterTheSyllable) {
    window->SetLines({"ab"});
    b.insertMode = 0;
    window->PutCursor(1);
    window->Type("rk");
    CommitSyllable(b, window->HWindow);
    EXPECT_EQ(window->Line(0), "a" + Bytes(0x8861));
    EXPECT_EQ(b.curLen, 3);
}

TEST_F(Composition, OverwriteNeverCutsTheTwoByteCharacterAfterIt) {
    window->SetLines({"a" + Bytes(0x9061) + "b"}); // a나b
    b.insertMode = 0;
    window->Type("rk");
    CommitSyllable(b, window->HWindow);
    EXPECT_EQ(window->Line(0), Bytes(0x8861) + " b");
}

// The commit itself blanks a two-byte character its second cell would cut.
TEST_F(Composition, CommitBlanksTheCharacterItsSecondCellWouldCut) {
    window->SetLines({"a" + Bytes(0x9061) + "b"}); // a나b
    b.insertMode = 0;
    b.imeState = 2;
    b.imeCur = 0x8861;
    ASSERT_EQ(CommitSyllable(b, window->HWindow), 1);
    EXPECT_EQ(window->Line(0), Bytes(0x8861) + " b");
    EXPECT_EQ(b.curLen, 4);
    // The three cells were blanked on the screen before the syllable was written.
    EXPECT_TRUE(window->IsWhite(16, 0, 8, 16));
}

TEST_F(Composition, CommitWritesNothingInEnglishMode) {
    window->Type("rk");
    b.hangulMode = 0;
    EXPECT_EQ(CommitSyllable(b, window->HWindow), 0);
    EXPECT_EQ(window->Line(0), "");
}

TEST_F(Composition, ShiftSpaceCommitsAndSwitchesToEnglish) {
    window->Type("rk");
    window->Char(' ', KEY_SHIFT);
    EXPECT_EQ(window->Line(0), Bytes(0x8861));
    EXPECT_EQ(b.hangulMode, 0);
    window->Type("rk");
    EXPECT_EQ(window->Line(0), Bytes(0x8861) + "rk");
}

} // namespace
