// The Hanja key in the editor window, with the installed dictionary: typed
// 한국 becomes the Johab codes the C library gives 韓國, as one undo step;
// Escape changes nothing; Ctrl+F9 does the same while F9 stays the
// special-character keyboard's; the list answers the arrows, Page Down,
// digits and the mouse; on Hanja it offers the Hangul back; a missing
// dictionary is reported and nothing else happens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../codes/IconvText.h"
#include "EditorTestSupport.h"
#include "codes/HanjaDictionary.h"
#include "codes/TextCode.h"
#include "editor/TFindDlg.h"
#include "editor/THangulEditor.h"
#include "editor/THanjaDlg.h"
#include "engine/Composition.h"
#include "platform/Host.h"
#include "platform/Keyboard.h"

namespace {

using Lines = std::vector<std::string>;

// The expected bytes come from the C library's converter and not from the editor, so the tests
// compare two independent sources.
std::string Johab(const char* utf8) {
    return reference::Iconv(utf8, "JOHAB", "UTF-8");
}

// Answers are queued ahead: InTheList must be called before the key that opens the list, because
// the queued action runs while that key is being handled. The action drives the list with keys or
// clicks, and whether it chose a row decides if the dialog ends with OK or Cancel.
class HanjaKeyInEditor : public EditorTest {
protected:
    // Keys as the host delivers them: a keydown, then the character.
    static void Type(HWND window, std::string_view keys) {
        for (const char k : keys) {
            // The keydown carries the key's code and the character follows as typed: 'g' goes out
            // as key 'G' with character 'g'. A space or digit has the same value in both.
            DeliverKeyPress(window, k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k,
                            static_cast<unsigned char>(k), 0);
        }
    }
    // The list answered by action; what it showed is kept.
    void InTheList(std::function<void(THanjaDlg&)> action) {
        // The action is captured by value since it runs after InTheList has returned. The cast is
        // unchecked, so the dialog that meets this action has to be the Hanja list.
        modal.QueueDialogAction([this, action](TDialog& d) {
            auto& list = static_cast<THanjaDlg&>(d);
            shownFirst = list.RowText(0);
            action(list);
            return list.Chosen() >= 0 ? IDOK : IDCANCEL;
        });
    }
    // A UTF-8 file of text opened, its first word turned into the first
    // candidate by the Hanja key.
    THangulEditor* OpenConverted(const std::string& path, const std::string& text) {
        WriteBytes(path, text);
        frame.converter.readCode = CodeUtf8;
        THangulEditor* e = frame.Open(path.c_str());
        SetFocus(e->HWindow);
        // Column 4 is right behind a word of two syllables at two bytes each, so the text passed
        // in must begin with such a word.
        e->buffer->curCol = e->buffer->caretCol = 4;
        InTheList([](THanjaDlg& list) { DeliverKeyPress(list.HWindow, VK_RETURN, 13, 0); });
        DeliverKeyDown(e->HWindow, VK_HANJA, 0);
        return e;
    }
    std::string shownFirst;
};

TEST_F(HanjaKeyInEditor, TypedHanGukBecomesKoreaAsOneUndoStep) {
    THangulEditor* e = OpenLines({""});
    // With 한 already in the line and 국 not yet, the conversion has to join the two to find the
    // word.
    Type(e->HWindow, "gksrnr"); // 한국, 국 still in composition
    InTheList([](THanjaDlg& list) { DeliverKeyPress(list.HWindow, VK_RETURN, 13, 0); });
    DeliverKeyDown(e->HWindow, VK_HANJA, 0);
    ASSERT_EQ(modal.dialogs.size(), 1u);
    EXPECT_EQ(modal.dialogs[0].resourceName, HanjaBoxResource);
    // Each row: its number, the Hanja, the reading, the meaning.
    EXPECT_EQ(shownFirst.substr(0, 2 + 4 + 1 + 4 + 1 + 8),
              "1 " + Johab("韓國") + " " + J("한국") + " " + J("대한민국"));
    const std::string korea = Johab("韓國");
    // Pinning the bytes down stops the test here if the C library's table differs, before the
    // expectation is used below.
    ASSERT_EQ(korea, "\xF7\xDB\xE2\xD0"); // glibc's JOHAB: KS 0xF9DB 0xCFD0
    EXPECT_EQ(LineOf(*e, 0), korea);
    EXPECT_EQ(e->buffer->curCol, 4);
    EXPECT_EQ(InComposition(*e->buffer), 0);
    // Typing goes on behind it.
    Type(e->HWindow, "dms");
    DeliverKeyDown(e->HWindow, VK_END, 0);
    EXPECT_EQ(LineOf(*e, 0), korea + J("은"));
    DeliverChar(e->HWindow, 0x1A, KEY_CONTROL, 1);
    EXPECT_EQ(LineOf(*e, 0), korea);
    // The first Ctrl+Z took back 은, this one the conversion. The whole word returns, with the 국
    // that was in composition when the Hanja key was pressed.
    DeliverChar(e->HWindow, 0x1A, KEY_CONTROL, 1);
    EXPECT_EQ(LineOf(*e, 0), J("한국"));
}

TEST_F(HanjaKeyInEditor, TheHanjaChosenAreSavedInEveryCodeThatHasThem) {
    struct Case {
        int code;
        const char* iconvName;
    };
    const Case cases[] = {{1, "JOHAB"}, {6, "EUC-KR"}, {CodeUtf8, "UTF-8"}, {CodeCP949, "CP949"}};
    const std::string path = folder.Path("korea.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iconvName);
        THangulEditor* e = OpenConverted(path, "한국 사람\n");
        QueueCodeChoice(modal, c.code);
        ASSERT_TRUE(e->Save());
        EXPECT_EQ(e->saveCode, c.code);
        const std::string expected = reference::Iconv("韓國 사람", c.iconvName, "UTF-8");
        // An empty expectation would match the empty prefix of whatever was saved, so a failed
        // conversion by the C library must stop the test.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(ReadBytes(path).substr(0, expected.size()), expected);
        e->CloseWindow();
    }
}

TEST_F(HanjaKeyInEditor, ACodeWithoutHanjaAsksBeforeSavingThem) {
    const std::string path = folder.Path("korea.txt");
    THangulEditor* e = OpenConverted(path, "한국\n");
    ASSERT_EQ(LineOf(*e, 0), Johab("韓國"));
    QueueCodeChoice(modal, 2); // a vendor code of Johab, without Hanja
    // Two questions are answered: the code to save in, then whether to go on although 韓 and 國 have
    // no form in it. The No must make Save fail with the file untouched.
    modal.QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(e->Save());
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_NE(modal.messageBoxes[0].text.find("2 characters that have no form"), std::string::npos)
        << modal.messageBoxes[0].text;
    EXPECT_EQ(ReadBytes(path), "한국\n");
    e->buffer->modified = 0;
    e->CloseWindow();
}

TEST_F(HanjaKeyInEditor, EscapeChangesNothing) {
    THangulEditor* e = OpenLines({J("우리 한국")});
    DeliverKeyDown(e->HWindow, VK_END, 0);
    const int col = e->buffer->curCol;
    InTheList([](THanjaDlg& list) {
        // Moving through the list before Escape must not count as a choice.
        DeliverKeyDown(list.HWindow, VK_DOWN, 0);
        DeliverKeyPress(list.HWindow, VK_ESCAPE, 27, 0);
    });
    DeliverKeyDown(e->HWindow, VK_HANJA, 0);
    ASSERT_EQ(modal.dialogs.size(), 1u);
    EXPECT_EQ(LineOf(*e, 0), J("우리 한국"));
    EXPECT_EQ(e->buffer->modified, 0);
    EXPECT_EQ(e->buffer->curCol, col);
    EXPECT_FALSE(e->history.CanUndo());
    // A syllable in composition stays in composition.
    Type(e->HWindow, " gks");
    InTheList([](THanjaDlg& list) { DeliverKeyPress(list.HWindow, VK_ESCAPE, 27, 0); });
    DeliverKeyDown(e->HWindow, VK_HANJA, 0);
    EXPECT_NE(InComposition(*e->buffer), 0);
    // In Johab a set top bit is followed by three fields of five bits: 10100 for ㅎ, 00011 for ㅏ
    // and 00101 for ㄴ make 0xD065.
    EXPECT_EQ(e->buffer->imeCur, 0xD065); // 한
}

TEST_F(HanjaKeyInEditor, CtrlF9OpensTheListAndF9DoesNot) {
    THangulEditor* e = OpenLines({J("한국")});
    DeliverKeyDown(e->HWindow, VK_END, 0);
    DeliverKeyDown(e->HWindow, VK_F9, 0);
    EXPECT_TRUE(modal.dialogs.empty());
    InTheList([](THanjaDlg& list) { DeliverKeyPress(list.HWindow, '1', '1', 0); });
    DeliverKeyDown(e->HWindow, VK_F9, KEY_CONTROL);
    ASSERT_EQ(modal.dialogs.size(), 1u);
    EXPECT_EQ(LineOf(*e, 0), Johab("韓國"));
}

TEST_F(HanjaKeyInEditor, TheListAnswersArrowsPagesDigitsAndTheMouse) {
    const std::vector<HanjaWord> gi = SharedHanjaDictionary().Lookup(J("기"));
    // A page has nine rows. More than 20 candidates fill two pages and start a third, so the two
    // Page Downs below have somewhere to go.
    ASSERT_GT(gi.size(), 20u);
    struct Case {
        const char* name;
        std::function<void(THanjaDlg&)> keys;
        std::size_t chosen;
    };
    // The chosen index counts from 0 across the pages. Page Down marks the first row of the next
    // page, so the digit 2 there gives 9 + 1 = 10; two pages down and one up go 0, 9, 18, 9.
    const Case cases[] = {
        {"two rows down and Enter",
         [](THanjaDlg& l) {
             DeliverKeyDown(l.HWindow, VK_DOWN, 0);
             DeliverKeyDown(l.HWindow, VK_DOWN, 0);
             DeliverKeyDown(l.HWindow, VK_UP, 0);
             DeliverKeyDown(l.HWindow, VK_DOWN, 0);
             DeliverKeyPress(l.HWindow, VK_RETURN, 13, 0);
         },
         2},
        {"the next page's second",
         [](THanjaDlg& l) {
             DeliverKeyDown(l.HWindow, VK_NEXT, 0);
             DeliverKeyPress(l.HWindow, '2', '2', 0);
         },
         10},
        {"a page down and back",
         [](THanjaDlg& l) {
             DeliverKeyDown(l.HWindow, VK_NEXT, 0);
             DeliverKeyDown(l.HWindow, VK_NEXT, 0);
             DeliverKeyDown(l.HWindow, VK_PRIOR, 0);
             DeliverKeyPress(l.HWindow, VK_RETURN, 13, 0);
         },
         9},
        {"a click on the fourth row",
         [](THanjaDlg& l) {
             // The candidates start one row height below the top, so the fourth begins at 4 *
             // RowPixels; 5 more pixels put the click inside it.
             const int y = 4 * THanjaDlg::RowPixels + 5;
             DeliverMouse(l.HWindow, WM_LBUTTONDOWN, 40, y, MK_LBUTTON);
         },
         3},
    };
    THangulEditor* e = OpenLines({J("기")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLines(*e, {J("기")});
        DeliverKeyDown(e->HWindow, VK_END, 0);
        InTheList(c.keys);
        DeliverKeyDown(e->HWindow, VK_HANJA, 0);
        EXPECT_EQ(LineOf(*e, 0), std::string(gi[c.chosen].hanja));
    }
}

TEST_F(HanjaKeyInEditor, OnHanjaItOffersTheHangulBack) {
    THangulEditor* e = OpenLines({Johab("韓國") + J("은")});
    // The cursor stands between 國 and 은, so the two Hanja before it are turned back and the
    // syllable behind it stays.
    e->buffer->curCol = e->buffer->caretCol = 4;
    InTheList([](THanjaDlg& list) { DeliverKeyPress(list.HWindow, VK_RETURN, 13, 0); });
    DeliverKeyDown(e->HWindow, VK_HANJA, 0);
    EXPECT_EQ(shownFirst.substr(0, 2 + 4 + 1 + 4), "1 " + J("한국") + " " + Johab("韓國"));
    EXPECT_EQ(LineOf(*e, 0), J("한국은"));
}

TEST_F(HanjaKeyInEditor, TheFindQuestionTakesHanjaFromTheirHangul) {
    THangulEditor* e = OpenLines({J("한국"), "x " + Johab("韓國")});
    std::string asked;
    // Actions are used up in the order they were queued: this one for the find question, the next
    // for the list opened from within it. Both must be queued before F5, which runs the question
    // and the list before it returns.
    modal.QueueDialogAction([&](TDialog& d) {
        Type(d.HWindow, "gksrnr");
        DeliverKeyDown(d.HWindow, VK_HANJA, 0); // the list below, answered with Enter
        TEditBuffer* field = static_cast<TFindDlg&>(d).Field();
        asked.assign(reinterpret_cast<const char*>(field->curText),
                     static_cast<std::size_t>(field->curLen));
        DeliverKeyPress(d.HWindow, VK_RETURN, 13, 0);
        return IDOK;
    });
    InTheList([](THanjaDlg& list) { DeliverKeyPress(list.HWindow, VK_RETURN, 13, 0); });
    DeliverKeyDown(e->HWindow, VK_F5, 0);
    ASSERT_EQ(modal.dialogs.size(), 2u);
    EXPECT_EQ(modal.dialogs[1].resourceName, HanjaBoxResource);
    EXPECT_EQ(asked, Johab("韓國"));
    EXPECT_EQ(e->findText, Johab("韓國"));
    EXPECT_EQ(e->buffer->curLine, 1);
    EXPECT_EQ(e->buffer->curCol, 2);
    EXPECT_EQ(LinesOf(*e), (Lines{J("한국"), "x " + Johab("韓國")})); // the document as it was
}

TEST_F(HanjaKeyInEditor, NothingToConvertBeeps) {
    THangulEditor* e = OpenLines({"abc"});
    DeliverKeyDown(e->HWindow, VK_END, 0);
    DeliverKeyDown(e->HWindow, VK_HANJA, 0);
    EXPECT_TRUE(modal.dialogs.empty());
    EXPECT_EQ(modal.beeps.size(), 1u);
}

TEST_F(HanjaKeyInEditor, AMissingDictionaryIsReportedAndNothingChanges) {
    SetSharedHanjaDictionaryPath(folder.Path("no-hanja.txt"));
    THangulEditor* e = OpenLines({J("한국")});
    DeliverKeyDown(e->HWindow, VK_END, 0);
    DeliverKeyDown(e->HWindow, VK_HANJA, 0);
    // The path is shared between tests, so it is put back before the checks: the ASSERT below can
    // leave the test early, and later tests would then look for the dictionary in the wrong place.
    SetSharedHanjaDictionaryPath(HanjaDictionaryPath);
    EXPECT_TRUE(modal.dialogs.empty());
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_NE(modal.messageBoxes[0].text.find("libhangul-data"), std::string::npos);
    EXPECT_EQ(LineOf(*e, 0), J("한국"));
    EXPECT_EQ(e->buffer->modified, 0);
}

} // namespace
