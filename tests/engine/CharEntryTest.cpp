// Typed characters and line editing, driven through the window's WM_CHAR;
// Enter has its own file.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "TestWindow.h"
#include "TypingTestSupport.h"
#include "codes/JohabLiteral.h"
#include "engine/ByteKind.h"
#include "engine/CharEntry.h"
#include "platform/Caret.h"
#include "platform/Keyboard.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"
#include "platform/ScrollBar.h"

namespace {

using typing_test::Ga;
using typing_test::Text;
using typing_test::Typing;

TEST_F(Typing, LettersGoIntoTheLineAndTheCaretFollows) {
    English();
    window->Type("Hello, World");
    EXPECT_EQ(window->Line(0), "Hello, World");
    EXPECT_EQ(B().curCol, 12);
    EXPECT_EQ(B().caretCol, 12);
    EXPECT_EQ(B().curLen, 12);
    EXPECT_EQ(B().modified, 1);
    // A column is 8 pixels wide, so the caret stands at 12 * 8 = 96. The view is not scrolled
    // here, which is why curCol and caretCol agree.
    EXPECT_EQ(GetCaretState().x, 12 * 8);
    EXPECT_EQ(GetCaretState().y, 0);
    EXPECT_EQ(Beeps(), 0u);
}

TEST_F(Typing, InsertModeMovesTheRestOfTheLineAndOverwriteReplaces) {
    English();
    window->SetLines({"abcd"});
    window->PutCursor(1);
    window->Type("XY");
    EXPECT_EQ(window->Line(0), "aXYbcd");
    Overwrite();
    window->Type("12345");
    // The cursor stands in column 3 after "XY". The digits 1 to 3 replace b, c and d, while 4 and
    // 5 find the end of the line and lengthen it: 3 + 5 = 8.
    EXPECT_EQ(window->Line(0), "aXY12345"); // past the end it appends
    EXPECT_EQ(B().curCol, 8);
}

// The window starts in Hangul mode, so the first Shift+Space goes to 0 and the second back to 1.
// The space itself is not entered, and the beep count adds up over the whole test.
TEST_F(Typing, ShiftSpaceBeepsAndSwitchesModeWithoutChangingTheText) {
    window->Char(' ', KEY_SHIFT);
    EXPECT_EQ(B().hangulMode, 0);
    EXPECT_EQ(Beeps(), 1u);
    EXPECT_EQ(B().modified, 0);
    EXPECT_EQ(B().curLen, 0);
    window->Char(' ', KEY_SHIFT);
    EXPECT_EQ(B().hangulMode, 1);
    EXPECT_EQ(Beeps(), 2u);
}

TEST_F(Typing, ShiftSpaceCommitsTheSyllableInCompositionFirst) {
    window->Type("rk");
    // A syllable in composition lives in the ime fields and does not count in curLen. The switch
    // of mode has to write it to the line first, or it would be lost.
    EXPECT_EQ(B().curLen, 0); // in composition, not yet in the text
    window->Char(' ', KEY_SHIFT);
    EXPECT_EQ(window->Line(0), Ga);
    EXPECT_EQ(B().hangulMode, 0);
    EXPECT_EQ(B().curCol, 2);
    EXPECT_EQ(B().caretCol, 2);
}

TEST_F(Typing, HangulSyllablesCommitIntoTheLine) {
    window->Type("dkssud ");
    EXPECT_EQ(window->Line(0), Bytes(Johab("안녕 ")));
    // Seven keys give two syllables of two bytes each and one space, which puts the cursor at 2 +
    // 2 + 1 = 5. The space ends the composition, so imeState is back at 0.
    EXPECT_EQ(B().curCol, 5);
    EXPECT_EQ(B().imeState, 0);
}

TEST_F(Typing, ADigitAfterASyllableCommitsItAndFollowsIt) {
    window->Type("rk1");
    EXPECT_EQ(window->Line(0), Ga + "1");
    EXPECT_EQ(B().curCol, 3);
}

TEST_F(Typing, ASyllableBegunInsideALineReservesItsCellsAndMovesThemOn) {
    window->SetLines({"ab"});
    window->PutCursor(1);
    window->Type("r");
    EXPECT_EQ(window->Line(0), "a  b"); // the gap under the composition
    window->Type("krk");                // 각 then 가: the step commits 가
    // The vowel takes the final consonant away from the syllable before it. That syllable is
    // written into the gap, and the consonant starts a new one, which needs a gap of its own: the
    // "b" moves on by two cells again.
    EXPECT_EQ(window->Line(0), "a" + Ga + "  b");
    window->Type(" ");
    EXPECT_EQ(window->Line(0), "a" + Ga + Ga + " b");
    // One letter, two syllables and a space: 1 + 2 + 2 + 1 = 6.
    EXPECT_EQ(B().curCol, 6);
}

TEST_F(Typing, OverwritingASyllableOverLettersReplacesTwoBytes) {
    window->SetLines({"abc"});
    Overwrite();
    window->Type("rk");
    window->Type(" ");
    // The syllable takes the cells of "a" and "b", and the space that commits it then replaces
    // "c". The line keeps its three bytes.
    EXPECT_EQ(window->Line(0), Ga + " ");
}

TEST_F(Typing, ALetterOverAHangulSyllableLeavesTheLetterAndASpace) {
    window->SetLines({Ga + "b"});
    English();
    Overwrite();
    window->Type("x");
    // "x" covers the first byte of the syllable. The second byte cannot stay without it, so it
    // becomes a space and "b" keeps its column. The cursor moves by the one byte typed, not by
    // two.
    EXPECT_EQ(window->Line(0), "x b");
    EXPECT_EQ(B().curCol, 1);
}

TEST_F(Typing, ATwoByteCharacterOverALetterBeforeASyllableBlanksTheSyllable) {
    window->SetLines({"a" + Ga + "z"});
    English();
    Overwrite();
    B().specialMode = 1;
    window->Type("!");
    // The new character covers "a" and the first byte of the syllable, whose second byte is turned
    // into a space so that "z" stays in column 3. The second byte 0xA1 is "!" (0x21) plus 0x80.
    EXPECT_EQ(window->Line(0), "\xD4\xA1 z");
}

TEST_F(Typing, EscapeDoesNothingOffTheSpecialKeyboard) {
    English();
    window->Char(27);
    EXPECT_EQ(B().curLen, 0);
    EXPECT_EQ(B().modified, 0);
    B().specialMode = 1;
    window->Char(27);
    // Escape is 0x1B, and 0x1B + 0x80 = 0x9B: on the special keyboard it is a character like
    // others.
    EXPECT_EQ(window->Line(0), "\xD4\x9B");
}

TEST_F(Typing, SpecialKeyboardInEnglishModeTurnsEnterIntoACharacter) {
    English();
    B().specialMode = 1;
    window->Char(13);
    // 0x0D + 0x80 = 0x8D. With the special keyboard in English mode Enter does not split the line,
    // so the line count stays at 1.
    EXPECT_EQ(window->Line(0), "\xD4\x8D");
    EXPECT_EQ(B().lineCount, 1);
    EXPECT_EQ(B().curCol, 2);
}

TEST_F(Typing, SpecialKeyboardInHangulModeKeepsEnterSpaceAndBackspace) {
    B().specialMode = 1;
    // In Hangul mode "!" still gives a special character, but space, Backspace and Enter keep
    // their usual work. In English mode Enter becomes a character instead.
    window->Type("! ");
    EXPECT_EQ(window->Line(0), "\xD4\xA1 ");
    window->Char(8);
    EXPECT_EQ(window->Line(0), "\xD4\xA1");
    window->Char(13);
    EXPECT_EQ(B().lineCount, 2);
}

// Second bytes run from 0x81 (character 1) to 0xFF (0x7F); the character 0x80
// would need 0x100 and is refused, whatever is in composition stays.
TEST_F(Typing, SpecialKeyboardTakesCharacters1To0x7FAndRefuses0x80) {
    English();
    B().specialMode = 1;
    window->Char(1);
    window->Char(0x7F);
    window->Char(0x80);
    EXPECT_EQ(window->Line(0), "\xD4\x81\xD4\xFF");
    EXPECT_EQ(B().curLen, 4);
    EXPECT_EQ(Beeps(), 1u);
    // The fields are set directly, because the syllable has to be begun with the special keyboard
    // off and must still be in composition when it is switched on. The refused 0x80 then leaves
    // imeCur and the text as they were.
    B().hangulMode = 1;
    B().specialMode = 0;
    window->Type("rk");
    B().specialMode = 1;
    window->Char(0x80);
    EXPECT_EQ(B().imeCur, 0x8861);
    EXPECT_EQ(B().curLen, 4);
    EXPECT_EQ(Beeps(), 2u);
}

TEST_F(Typing, SpecialCharacterAfterASyllableCommitsItFirst) {
    window->Type("rk");
    B().specialMode = 1;
    window->Type("!");
    // The syllable was typed first and has to come first in the line, so it is committed before
    // the special character is written: 2 + 2 = 4.
    EXPECT_EQ(window->Line(0), Ga + "\xD4\xA1");
    EXPECT_EQ(B().curCol, 4);
}

TEST_F(Typing, SpecialEnterInFreeSpaceLandsAtTheCaret) {
    English();
    B().specialMode = 1;
    window->PutCursor(3);
    window->Char(13); // skips the gate's padding: done here
    EXPECT_EQ(window->Line(0), "   \xD4\x8D");
    // Three spaces fill the line up to the caret and the character takes two more bytes, which
    // gives 5 for both the cursor and the caret.
    EXPECT_EQ(B().curCol, 5);
    EXPECT_EQ(B().caretCol, 5);
}

TEST_F(Typing, ALoneHighByteIsRefusedWithABeep) {
    English();
    window->Char(0xE9);
    // Bytes from 0x80 up begin two-byte characters. One entered without its second byte would pair
    // with whatever follows it in the line.
    EXPECT_EQ(B().curLen, 0);
    EXPECT_EQ(Beeps(), 1u);
}

// Ctrl+@ gives the character 0, which would end the line inside it.
TEST_F(Typing, AZeroCharacterIsRefusedWithABeepInEitherMode) {
    window->SetLines({"ab"});
    window->PutCursor(1);
    for (const int16 hangul : {int16{0}, int16{1}}) {
        B().hangulMode = hangul;
        window->Char(0);
        EXPECT_EQ(window->Line(0), "ab");
        EXPECT_EQ(B().curLen, 2);
        EXPECT_EQ(B().curCol, 1);
    }
    EXPECT_EQ(Beeps(), 2u);
    EXPECT_EQ(B().modified, 0);
}

TEST_F(Typing, ControlCharactersAreEnteredAsOneByteCharacters) {
    English();
    window->Char(1);
    window->Char(0x7F);
    EXPECT_EQ(window->Line(0), "\x01\x7F");
}

// ---- Enter ----

TEST_F(Typing, BackspaceInColumnZeroDoesNothing) {
    English();
    window->SetLines({"ab", "cd"});
    window->Click(0, 1);
    window->Char(8);
    // Backspace does not join a line to the one above it. Joining works forwards, through Delete
    // at the end of a line.
    EXPECT_EQ(Lines(), (Text{"ab", "cd"}));
    EXPECT_EQ(B().curLine, 1);
}

TEST_F(Typing, BackspaceAfterAHangulSyllableDeletesBothBytes) {
    window->SetLines({"a" + Ga + "b"});
    window->PutCursor(3);
    window->Char(8);
    EXPECT_EQ(window->Line(0), "ab");
    // Column 3 is behind the second byte of the syllable. Both bytes go at once, so the cursor
    // moves from 3 to 1.
    EXPECT_EQ(B().curCol, 1);
    EXPECT_EQ(B().caretCol, 1);
}

TEST_F(Typing, BackspaceInFreeSpaceOnlyMovesTheCaret) {
    English();
    window->SetLines({"ab"});
    window->Click(5, 0);
    window->Char(8);
    EXPECT_EQ(window->Line(0), "ab");
    // The click set the caret to column 5 while the cursor stayed at the end of the text, column
    // 2. Backspace takes the caret one step back to 4 and deletes nothing, since there is no
    // character under that column.
    EXPECT_EQ(B().caretCol, 4);
    EXPECT_EQ(B().curCol, 2);
}

TEST_F(Typing, BackspaceInCompositionTakesBackAKeyAndLeavesTheText) {
    window->Type("ekf");
    window->Char(8);
    // Three keys were typed and each Backspace undoes one: first the final consonant, then the
    // vowel, then the first consonant. After the third nothing is in composition, and the line has
    // not been touched.
    EXPECT_EQ(B().imeCur, 0x9461); // 다
    EXPECT_EQ(B().imeState, 2);
    window->Char(8);
    window->Char(8);
    EXPECT_EQ(B().imeState, 0);
    EXPECT_EQ(B().curLen, 0);
    EXPECT_EQ(B().modified, 0);
}

TEST_F(Typing, BackspaceAtTheLeftEdgeOfAScrolledViewScrollsAPageLeft) {
    English();
    window->SetLines({std::string(100, 'a')});
    window->Scroll(SB_HORZ, SB_THUMBPOSITION, 40);
    window->PutCursor(40);
    ASSERT_EQ(B().caretCol, 0);
    window->Char(8);
    // 80 / 3 is 26 in whole numbers, so the view moves from column 40 to 14. The key is used up by
    // the scrolling: the line still has its 100 letters.
    EXPECT_EQ(B().leftCol, 40 - 80 / 3);
    EXPECT_EQ(window->Line(0), std::string(100, 'a'));
}

TEST_F(Typing, DeleteRemovesTheCharacterAtTheCursorWhole) {
    window->SetLines({"a" + Ga + "b"});
    window->PutCursor(1);
    DeleteChar(B(), window->HWindow);
    EXPECT_EQ(window->Line(0), "ab");
    EXPECT_EQ(B().curLen, 2);
    EXPECT_EQ(B().curCol, 1);
    // The cells the line's end left are blank again.
    EXPECT_TRUE(window->IsWhite(2 * 8, 0, 2 * 8, 16));
}

TEST_F(Typing, DeleteAtTheLineEndJoinsTheNextLine) {
    window->SetLines({"ab", "cd", "ef"});
    window->PutCursor(2);
    DeleteChar(B(), window->HWindow);
    EXPECT_EQ(Lines(), (Text{"abcd", "ef"}));
    EXPECT_EQ(B().curLen, 4);
    // The cursor stays in column 2, where the two texts now meet, while curLen has to be brought
    // up to the joined length.
    EXPECT_EQ(B().curCol, 2);
}

TEST_F(Typing, DeleteAtTheEndOfTheSecondToLastLineJoinsTheLastLine) {
    window->SetLines({"ab", "cd"});
    B().blockFirst = 1;
    B().blockLast = 1;
    window->PutCursor(2);
    const std::size_t blocks = GlobalBlocksInUse();
    DeleteChar(B(), window->HWindow);
    EXPECT_EQ(Lines(), (Text{"abcd"}));
    EXPECT_EQ(B().lines[1], 0u);
    EXPECT_EQ(GlobalBlocksInUse(), blocks - 1);
    // The block held only the last line: it is left empty, as joining a
    // middle line leaves it, and "ab" never becomes marked.
    EXPECT_EQ(B().blockFirst, 0);
    EXPECT_EQ(B().blockLast, -1);
    EXPECT_EQ(B().modified, 1);
}

TEST_F(Typing, DeleteAtTheEndOfTheLastLineDoesNothing) {
    window->SetLines({"ab"});
    window->PutCursor(2);
    DeleteChar(B(), window->HWindow);
    EXPECT_EQ(Lines(), (Text{"ab"}));
}

TEST_F(Typing, JoiningPast144BytesMovesUpOnlyWhatFits) {
    window->SetLines({std::string(140, 'a'), std::string(10, 'b')});
    window->PutCursor(140);
    EXPECT_EQ(JoinNextLine(B()), 1);
    // Joining fills the line up to 144 bytes, so 144 - 140 = 4 letters move up. The other six stay
    // as the next line, and the line count does not change.
    EXPECT_EQ(Lines(), (Text{std::string(140, 'a') + "bbbb", std::string(6, 'b')}));
    EXPECT_EQ(B().curLen, 144);
}

TEST_F(Typing, JoiningKeepsATwoByteCharacterAtTheCutWhole) {
    window->SetLines({std::string(141, 'a'), "bb" + Ga + "cc"});
    window->PutCursor(141);
    EXPECT_EQ(JoinNextLine(B()), 1);
    // Three bytes fit below 144: "bb" and the first half of the syllable. Instead of splitting it,
    // the join takes the syllable whole and ends at 145, still within the 149 bytes a block can
    // hold.
    EXPECT_EQ(Lines(), (Text{std::string(141, 'a') + "bb" + Ga, "cc"}));
    EXPECT_EQ(B().curLen, 145);
}

TEST_F(Typing, JoiningOntoAFullLineChangesNothing) {
    window->SetLines({std::string(146, 'a'), "bb"});
    window->PutCursor(146);
    // At 146 bytes there is no room below 144, so the result is 0 and modified stays clear.
    EXPECT_EQ(JoinNextLine(B()), 0);
    EXPECT_EQ(Lines(), (Text{std::string(146, 'a'), "bb"}));
    EXPECT_EQ(B().modified, 0);
}

// ---- Room ----

TEST_F(Typing, ALineOf144BytesTakesNoMoreCharacters) {
    English();
    window->SetLines({std::string(144, 'a')});
    window->PutCursor(10);
    window->Type("x");
    EXPECT_EQ(window->Line(0), std::string(144, 'a'));
    // The limit concerns the length of the line, not the position of the cursor, so typing in
    // column 10 is refused too.
    EXPECT_EQ(Beeps(), 1u);
    EXPECT_EQ(B().modified, 0);
}

TEST_F(Typing, ARepeatedKeyStopsWhenTheLineIsFullAndIsReportedOnce) {
    English();
    window->SetLines({std::string(142, 'a')});
    window->PutCursor(0);
    const int reports = window->statusReports;
    window->Char('x', 0, 5);
    // Two of the five repeats fit, 142 + 2 = 144. The third is refused and ends the loop, so there
    // is one beep instead of three and one status report for the whole key.
    EXPECT_EQ(window->Line(0), "xx" + std::string(142, 'a'));
    EXPECT_EQ(Beeps(), 1u);
    EXPECT_EQ(window->statusReports, reports + 1);
}

TEST_F(Typing, ARepeatCountEntersTheCharacterThatOften) {
    English();
    window->Char('z', 0, 3);
    EXPECT_EQ(window->Line(0), "zzz");
}

TEST_F(Typing, EnterBackspaceAndTabNeverMeetTheRoomCheck) {
    English();
    window->SetLines({std::string(144, 'a') + "bc", "z"});
    window->PutCursor(146);
    // The line is longer than the 144 bytes at which typing stops. Keys that shorten or split a
    // line have to work there, or a full line could not be made shorter by typing.
    window->Char(8);
    EXPECT_EQ(window->Line(0), std::string(144, 'a') + "b");
    window->Char(13);
    EXPECT_EQ(B().lineCount, 3);
    EXPECT_EQ(Beeps(), 0u);
}

TEST_F(Typing, TypingNearTheRightEdgeScrollsAPageRight) {
    English();
    window->Type(std::string(74, 'a'));
    EXPECT_EQ(B().leftCol, 0);
    window->Type("b");
    // The 75th letter moves the view by a third of 80 columns, 26. The caret then stands at 74 -
    // 26 + 1 = 49, and 26 + 49 gives the text column 75.
    EXPECT_EQ(B().leftCol, 26);
    EXPECT_EQ(B().caretCol, 74 - 26 + 1);
    EXPECT_EQ(B().curCol, 75);
}

TEST_F(Typing, TypingInFreeSpaceFillsTheGapWithSpaces) {
    English();
    window->SetLines({"ab"});
    window->Click(6, 0);
    window->Type("x");
    // The text ends at column 2 and the caret is in column 6, so four spaces are written before
    // the "x" lands there.
    EXPECT_EQ(window->Line(0), "ab    x");
    EXPECT_EQ(B().curCol, 7);
}

// ---- Tab ----

TEST_F(Typing, TabInsideTheTextInsertsSpacesToTheNextStop) {
    English();
    window->SetLines({"abcdef"});
    window->PutCursor(3);
    window->Char(9);
    // Tab stops lie every 8 columns. From column 3 the next one is 8, so five spaces go in before
    // "def".
    EXPECT_EQ(window->Line(0), "abc     def");
    EXPECT_EQ(B().curCol, 8);
    EXPECT_EQ(B().caretCol, 8);
}

TEST_F(Typing, TabAtTheLineEndOnlyMovesTheCaret) {
    English();
    window->SetLines({"ab"});
    window->PutCursor(2);
    window->Char(9);
    EXPECT_EQ(window->Line(0), "ab");
    // With no text behind the cursor there is nothing to push along, so the caret goes to column 8
    // and no trailing spaces are stored.
    EXPECT_EQ(B().caretCol, 8);
    EXPECT_EQ(B().curCol, 2);
}

TEST_F(Typing, TabInTheFreeSpaceStopsWhereTypingStops) {
    English();
    window->SetLines({"ab"});
    window->PutCursor(2);
    for (int i = 0; i < 5000; ++i) {
        window->Char(9);
    }
    // leftCol + caretCol is the caret's column in the line. It stops at 144, the length at which
    // typing is refused, however many tabs follow.
    EXPECT_EQ(B().leftCol + B().caretCol, 144);
    EXPECT_EQ(window->Line(0), "ab");
    EXPECT_EQ(B().curCol, 2);
}

TEST_F(Typing, TabOnALineOf134BytesDoesNothing) {
    English();
    window->SetLines({std::string(134, 'a')});
    window->PutCursor(3);
    window->Char(9);
    // Tab gives up on this line although it is still shorter than the 144 bytes that stop typing.
    // Neither the text nor the caret moves.
    EXPECT_EQ(window->Line(0), std::string(134, 'a'));
    EXPECT_EQ(B().caretCol, 3);
    EXPECT_EQ(B().curCol, 3);
}

TEST_F(Typing, TabInOverwriteModeBringsTheCursorToTheCaretOnACharacter) {
    English();
    Overwrite();
    window->SetLines({"abcdefghij"});
    window->PutCursor(3);
    window->Char(9);
    // In overwrite mode Tab adds no spaces, it moves the cursor over the text from 3 to the stop
    // at 8.
    EXPECT_EQ(window->Line(0), "abcdefghij");
    EXPECT_EQ(B().curCol, 8);
    EXPECT_EQ(B().caretCol, 8);
    // A stop on the second byte of a syllable: the cursor stays off it.
    window->SetLines({"abcdefg" + Ga + "x"});
    window->PutCursor(3);
    window->Char(9);
    // The syllable occupies bytes 7 and 8, and the stop at 8 is its second byte. The cursor goes
    // back to 7, as an edit at 8 would split the character.
    EXPECT_EQ(B().curCol, 7);
    EXPECT_EQ(B().caretCol, 7);
}

TEST_F(Typing, TabCommitsASyllableInCompositionFirst) {
    window->Type("rk");
    window->Char(9);
    EXPECT_EQ(window->Line(0), Ga);
    // The committed syllable leaves the cursor at the line end, so the tab moves just the caret,
    // from 2 to 8.
    EXPECT_EQ(B().caretCol, 8);
}

} // namespace

namespace {

// Whatever is typed on a nearly full line, in either mode, anywhere on it,
// the line stays within its block and keeps its two-byte characters whole.
TEST_F(Typing, NearlyFullLinesNeverGrowPast149BytesNorSplitACharacter) {
    const std::vector<std::string> keySequences = {
        "rkrkrkrkrk",         "gksrmf qkfmrp",      "xyzxyz", "r1r2r3", "\t\t\trk\tk",
        "rrrrrrrrrrrrrrrrrr", "akakakakakakakakak",
    };
    // The lengths lie around the two limits: 144, where typing stops, and 149, the most a block
    // holds. Combined with both modes, six positions and seven key sequences this makes 8 * 2 * 6
    // * 7 = 672 lines.
    for (const int length : {138, 139, 142, 143, 144, 145, 148, 149}) {
        for (const int16 insert : {int16{1}, int16{0}}) {
            for (const int at : {0, 1, length / 2, length - 1, length, length + 3}) {
                for (const std::string& keys : keySequences) {
                    // Syllables with second bytes of every kind, the last
                    // one cut short when the length is odd.
                    std::string line;
                    // Length 139 gives 69 syllables and one letter.
                    while (static_cast<int>(line.size()) + 2 <= length) {
                        line += Ga;
                    }
                    if (static_cast<int>(line.size()) < length) {
                        line += 'z';
                    }
                    window->SetLines({line});
                    B().insertMode = insert;
                    window->Click(std::min(at, 140), 0);
                    window->Type(keys);
                    // The space commits a syllable still in composition, so that the check sees it
                    // in the line.
                    window->Char(' ');
                    const std::string result = window->Line(0);
                    ASSERT_LE(result.size(), 149u) << length << " " << at << " " << keys;
                    // The index is that of the terminator. KindSecond there would mean that the
                    // last byte of the line is a first byte without its partner.
                    ASSERT_NE(ByteKind(reinterpret_cast<const BYTE*>(result.c_str()),
                                       static_cast<int>(result.size())),
                              KindSecond)
                        << "a character split at the end: " << length << " " << at << " " << keys;
                    // A cursor on a second byte would make the next edit split that character.
                    ASSERT_NE(ByteKind(B().curText, B().curCol), KindSecond);
                }
            }
        }
    }
}

} // namespace
