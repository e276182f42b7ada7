// A file opened, edited back to what it was and saved over itself comes
// back byte for byte, in every code and every form a file may have: its line
// ends, a last line without one, its end mark, its byte order mark. Where the
// document cannot hold the file as it is (tabs, mixed line ends, a lone CR,
// decomposed Hangul), the save asks before anything is written. Each case as
// a user meets it: keys as the host sends them, then Save from the menu.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "codes/TextCode.h"
#include "editor/EditorCommands.h"
#include "platform/Keyboard.h"

namespace {

class SaveFormTest : public EditorTest {
protected:
    // Opens path in code as File Open does, types "x" and takes it back.
    THangulEditor* OpenAndTouch(const std::string& path, int16 code) {
        frame.converter.readCode = code;
        THangulEditor* e = frame.Open(path.c_str());
        SetFocus(e->HWindow);
        if (e->buffer->hangulMode != 0) {
            DeliverKeyPress(e->HWindow, VK_SPACE, ' ', KEY_SHIFT); // English input
        }
        DeliverKeyPress(e->HWindow, 'X', 'x', 0);
        DeliverKeyPress(e->HWindow, VK_BACK, '\b', 0);
        return e;
    }
    // Save from the menu; a document read in another code than Johab is
    // asked its save code first, and the user keeps the code it was read in.
    void SaveFromMenu(THangulEditor& e) {
        if (e.saveCode != e.loadCode) {
            QueueCodeChoice(modal, e.loadCode);
        }
        DeliverMenuCommand(e.HWindow, CM_SAVEFILE);
    }
};

TEST_F(SaveFormTest, AFileEditedBackToItselfIsSavedByteForByteInEveryCode) {
    const struct {
        int16 code;
        const char* name;
        std::string bytes;
    } cases[] = {
        {CodeSangyong, "DOS text", "AB\r\n" + J("가") + "\r\n\x1A"},
        {CodeSangyong, "LF lines", "AB\n" + J("가") + "\n"},
        {CodeSangyong, "no last line end", "AB\r\n" + J("가")},
        {CodeSangyong, "CR LF, no end mark", "a  \r\nb\r\n"},
        {CodeSangyong, "end mark after the text", "a\x1A"},
        {CodeSangyong, "only an end mark", "\x1A"},
        {CodeSangyong, "an empty file", ""},
        {CodeUtf8, "a byte order mark alone", "\xEF\xBB\xBF"},
        {CodeSangyong, "a lone first byte, controls", "a\x88\r\n\x0C\x1B\r\n"},
        {CodeSangyong, "a code with no syllable", "\x84\x40\n"},
        {CodeSamsung, "code 2", "\x84\x60\n"},
        {CodeGeumseong, "code 3", "\x84\x40\x84\x41\r\n"},
        {CodeDokkaebi, "code 4", "\x84\x60\x84\x61"},
        {CodeKSJ, "code 5", "\xA8\x41\n\x1A"},
        {CodeKSWansung, "KS, LF lines", "\xB0\xA1\n"},
        {CodeKSWansung, "KS symbol and Hanja", "\xA1\xA1\xCA\xA1\r\n\x1A"},
        {CodeKSWansung, "KS lone first byte", "a\xB0\n"},
        {Code7Bit, "7-bit", "_U aB\r\n"},
        {CodeUtf8, "UTF-8, CR LF", "\xEA\xB0\x80\r\n"},
        {CodeUtf8, "UTF-8, no last line end", "a\n\xEA\xB0\x80"},
        {CodeUtf8, "UTF-8 with a byte order mark",
         "\xEF\xBB\xBF"
         "a\n"},
        {CodeUtf8, "UTF-8 ended by Ctrl-Z", "a\n\x1A"},
        {CodeCP949, "CP949 syllable KS lacks", "\x81\x41\n"},
        {CodeCP949, "CP949, no last line end", "\xB0\xA1\r\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path("same.txt");
        WriteBytes(path, c.bytes);
        modal.Clear();
        THangulEditor* e = OpenAndTouch(path, c.code);
        ASSERT_EQ(e->buffer->modified, 1);
        SaveFromMenu(*e);
        EXPECT_EQ(e->buffer->modified, 0);
        EXPECT_TRUE(modal.messageBoxes.empty())
            << modal.messageBoxes.front().caption << ": " << modal.messageBoxes.front().text;
        EXPECT_EQ(ReadBytes(path), c.bytes);
        EXPECT_EQ(ReadBytes(folder.Path("same.BAK")), c.bytes);
        e->CloseWindow();
    }
}

TEST_F(SaveFormTest, ASaveThatCannotGiveTheFileBackAsksFirst) {
    const struct {
        int16 code;
        const char* name;
        std::string bytes;
        const char* said; // what the question names
    } cases[] = {
        {CodeSangyong, "tabs", "a\tb\r\nc\r\n\x1A", "1 line holds tabs"},
        {CodeKSWansung, "KS tabs", "\xB0\xA1\tb\n\t\n", "2 lines hold tabs"},
        {CodeSangyong, "mixed line ends", "a\r\nb\nc\n", "2 lines end otherwise"},
        {CodeSangyong, "a lone CR", "a\rb\r\n", "1 CR byte stood alone"},
        {CodeUtf8, "UTF-8 lone CRs", "a\r\r\n", "1 CR byte stood alone"},
        {CodeUtf8, "decomposed Hangul", "\xE1\x84\x80\xE1\x85\xA1\n", "1 line holds characters"},
        {CodeUtf8, "a lone conjoining initial", "x\xE1\x84\x80\n", "1 line holds characters"},
        {CodeCP949, "CP949 tab", "\x81\x41\t\n", "1 line holds tabs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path("form.txt");
        const std::string backup = folder.Path("form.BAK");
        std::remove(backup.c_str());
        WriteBytes(path, c.bytes);
        modal.Clear();
        THangulEditor* e = OpenAndTouch(path, c.code);
        EXPECT_TRUE(modal.messageBoxes.empty()) << "no text was lost on loading";
        modal.QueueMessageBoxAnswer(IDNO);
        SaveFromMenu(*e);
        ASSERT_EQ(modal.messageBoxes.size(), 1u);
        EXPECT_EQ(modal.messageBoxes[0].caption, "Save Over Original");
        const std::string& question = modal.messageBoxes[0].text;
        EXPECT_NE(question.find(c.said), std::string::npos) << question;
        EXPECT_NE(question.find("form.BAK"), std::string::npos) << question;
        EXPECT_EQ(ReadBytes(path), c.bytes) << "No writes nothing";
        EXPECT_EQ(e->buffer->modified, 1);

        modal.Clear();
        modal.QueueMessageBoxAnswer(IDYES);
        SaveFromMenu(*e);
        EXPECT_EQ(e->buffer->modified, 0);
        EXPECT_NE(ReadBytes(path), c.bytes);
        EXPECT_EQ(ReadBytes(backup), c.bytes);
        // Asked once: the file now holds what the document holds, and the
        // first backup of the visit, the file as it was, stays.
        DeliverKeyPress(e->HWindow, 'X', 'x', 0);
        modal.Clear();
        SaveFromMenu(*e);
        EXPECT_TRUE(modal.messageBoxes.empty());
        EXPECT_EQ(ReadBytes(backup), c.bytes);
        e->CloseWindow();
    }
}

// A file opened in a code of its own is asked its save code at the first
// F4: Enter there once turned a KS, UTF-8 or CP949 file into Johab.
TEST_F(SaveFormTest, TheSaveCodeQuestionStartsOnTheFilesOwnCode) {
    for (const int code : {+CodeSamsung, +CodeKSWansung, +Code7Bit, CodeUtf8, CodeCP949}) {
        SCOPED_TRACE(code);
        const std::string path = folder.Path("own.txt");
        const std::string bytes = code == Code7Bit ? "_U\r\n\x1A" : "plain\r\n\x1A";
        WriteBytes(path, bytes);
        modal.Clear();
        THangulEditor* e = OpenAndTouch(path, static_cast<int16>(code));
        modal.QueueDialogAnswer(IDOK); // Enter on the choice as shown
        DeliverMenuCommand(e->HWindow, CM_SAVEFILE);
        ASSERT_EQ(modal.dialogs.size(), 1u);
        EXPECT_EQ(e->saveCode, code);
        EXPECT_EQ(e->buffer->modified, 0);
        EXPECT_EQ(ReadBytes(path), bytes);
        e->CloseWindow();
    }
}

// The 7-bit code cannot tell some Latin pairs from its syllables: "eB" is
// read back as a syllable, and so is a letter before a syllable's first
// byte. A save in it once wrote such text unasked, and the file read back
// as other text than the document held.
TEST_F(SaveFormTest, ASevenBitSaveThatWouldReadBackOtherwiseAsksFirst) {
    const std::string path = folder.Path("seven.txt");
    WriteBytes(path, "old\r\n\x1A");
    THangulEditor* e = OpenAndTouch(path, Code7Bit);
    for (const char c : std::string_view("eBay")) {
        DeliverKeyPress(e->HWindow, std::toupper(c), c, std::isupper(c) ? KEY_SHIFT : 0);
    }
    modal.Clear();
    modal.QueueMessageBoxAnswer(IDNO);
    DeliverMenuCommand(e->HWindow, CM_SAVEFILE);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].caption, "Save Code");
    EXPECT_NE(modal.messageBoxes[0].text.find("1 line"), std::string::npos)
        << modal.messageBoxes[0].text;
    EXPECT_EQ(ReadBytes(path), "old\r\n\x1A") << "No writes nothing";
    modal.Clear();
    modal.QueueMessageBoxAnswer(IDYES);
    DeliverMenuCommand(e->HWindow, CM_SAVEFILE);
    EXPECT_EQ(e->buffer->modified, 0);
    EXPECT_EQ(ReadBytes(path), "eBayold\r\n\x1A");
    e->CloseWindow();

    // Text that reads back as it is saves unasked.
    WriteBytes(path, "_U ab\r\n\x1A");
    e = OpenAndTouch(path, Code7Bit);
    modal.Clear();
    SaveFromMenu(*e);
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_EQ(ReadBytes(path), "_U ab\r\n\x1A");
    e->CloseWindow();
}

} // namespace
