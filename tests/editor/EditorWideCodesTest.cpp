// UTF-8 and CP949 files in the editor window: loading, saving in them, and
// the question before a file whose characters were replaced is overwritten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "codes/TextCode.h"
#include "editor/EditorCommands.h"

namespace {

using EditorWideCodesTest = EditorTest;

// The read code belongs to the frame's converter and is set before Open, because the window reads
// its file while it is being opened.
TEST_F(EditorWideCodesTest, Utf8FileOpensAndSavesBackInUtf8) {
    const std::string text = "첫 줄 UTF-8\n둘째 줄\n";
    const std::string path = folder.Path("u8.txt");
    WriteBytes(path, text);
    frame.converter.readCode = CodeUtf8;
    THangulEditor* e = frame.Open(path.c_str());
    EXPECT_EQ(e->loadCode, CodeUtf8);
    EXPECT_EQ(LinesOf(*e), (std::vector<std::string>{J("첫 줄 UTF-8"), J("둘째 줄")}));
    EXPECT_TRUE(modal.messageBoxes.empty());
    // The save code is asked (it starts as code 1): UTF-8 is one of the squares.
    QueueCodeChoice(modal, CodeUtf8);
    // Nothing was typed, so the modified flag is set by hand before the save.
    e->buffer->modified = 1;
    ASSERT_TRUE(e->Save());
    EXPECT_EQ(e->saveCode, CodeUtf8);
    EXPECT_EQ(ReadBytes(path), text);
    EXPECT_TRUE(modal.messageBoxes.empty());
    e->CloseWindow();
}

// The first syllable, 똠, exists in CP949 but not in the KS C 5601 set, so the text comes back
// whole only if both directions handle the extended range.
TEST_F(EditorWideCodesTest, JohabDocumentSavedInCp949AndReadBack) {
    const std::string path = folder.Path("j.txt");
    WriteBytes(path, J("똠방각하 가") + "\r\n\x1A");
    THangulEditor* e = frame.Open(path.c_str());
    QueueCodeChoice(modal, CodeCP949);
    SendMessage(e->HWindow, WM_COMMAND, CM_DESTCODE, 0);
    EXPECT_EQ(e->saveCode, CodeCP949);
    e->buffer->modified = 1;
    // The first queued answer was meant for the CM_DESTCODE command; the save gets one of its own.
    QueueCodeChoice(modal, CodeCP949);
    ASSERT_TRUE(e->Save());
    const std::string bytes = ReadBytes(path);
    // The last four bytes are the space, the two bytes of 가 and the LF. A CR before the LF or a
    // Ctrl-Z after it would shift this window and fail the comparison.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), " \xB0\xA1\n") << "가 in KS C 5601, an LF, no Ctrl-Z";
    frame.converter.readCode = CodeCP949;
    THangulEditor* back = frame.Open(path.c_str(), "#2");
    EXPECT_EQ(LinesOf(*back), std::vector<std::string>{J("똠방각하 가")});
    back->CloseWindow();
    e->CloseWindow();
}

// The emoji takes four bytes in the file but counts as one character and becomes a single question
// mark.
TEST_F(EditorWideCodesTest, ReplacedCharactersAreToldAndOverwritingAsks) {
    const std::string original = "smile \xF0\x9F\x98\x80 웃음\n";
    const std::string path = folder.Path("emoji.txt");
    WriteBytes(path, original);
    frame.converter.readCode = CodeUtf8;
    THangulEditor* e = frame.Open(path.c_str());
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_NE(modal.messageBoxes[0].text.find("1 character has no form"), std::string::npos)
        << modal.messageBoxes[0].text;
    EXPECT_EQ(LineOf(*e, 0), "smile ? " + J("웃음"));
    EXPECT_EQ(e->replacedOnLoad, 1);
    // The save code is set directly, so no code dialog answer is queued in this test.
    e->saveCode = CodeUtf8;

    // No: nothing is written.
    modal.Clear();
    // The load warning was cleared just before, so the count of one below covers the overwrite
    // question alone.
    modal.QueueMessageBoxAnswer(IDNO);
    e->buffer->modified = 1;
    EXPECT_FALSE(e->Save());
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].caption, "Save Over Original");
    EXPECT_EQ(modal.messageBoxes[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(ReadBytes(path), original);
    // A refused save leaves the document marked as modified, and the next step saves it without
    // setting the flag again.
    EXPECT_EQ(e->buffer->modified, 1);

    // Yes: written, and the next save no longer asks.
    modal.Clear();
    modal.QueueMessageBoxAnswer(IDYES);
    EXPECT_TRUE(e->Save());
    EXPECT_EQ(ReadBytes(path), "smile ? 웃음\n");
    // The file now holds the question mark itself, so a further save loses nothing more. No answer
    // is queued, and the empty box list shows that none was needed.
    modal.Clear();
    e->buffer->modified = 1;
    EXPECT_TRUE(e->Save());
    EXPECT_TRUE(modal.messageBoxes.empty());
    e->CloseWindow();
}

// The overwrite question protects the file that was loaded. Under another name the original keeps
// its emoji, so the replaced text is written without a question.
TEST_F(EditorWideCodesTest, SavingTheReplacedDocumentElsewhereDoesNotAsk) {
    const std::string path = folder.Path("e.txt");
    WriteBytes(path, "\xF0\x9F\x98\x80\n");
    frame.converter.readCode = CodeUtf8;
    THangulEditor* e = frame.Open(path.c_str());
    e->saveCode = CodeUtf8;
    modal.Clear();
    const std::string other = folder.Path("other.txt");
    modal.QueueFileDialogAnswer(IDOK, other);
    e->buffer->modified = 1;
    EXPECT_TRUE(e->SaveAs());
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_EQ(ReadBytes(other), "?\n");
    e->CloseWindow();
}

// The line holds two characters, and the message must count one: the syllable 가 converts in both
// codes, the special character in neither. Answering No keeps the document as it is for the second
// code.
TEST_F(EditorWideCodesTest, UnconvertibleCountForUtf8AndCp949) {
    const std::string path = folder.Path("s.txt");
    WriteBytes(path, "x\r\n\x1A");
    THangulEditor* e = frame.Open(path.c_str());
    // A special character whose glyph has no Unicode picture, and a syllable.
    SetLines(*e, {"\xD4\xFE" + J("가")});
    for (const int16 code : {CodeUtf8, CodeCP949}) {
        SCOPED_TRACE(code);
        modal.Clear();
        e->loadCode = code;
        e->saveCode = code;
        e->buffer->modified = 1;
        modal.QueueMessageBoxAnswer(IDNO);
        EXPECT_FALSE(e->Save());
        ASSERT_EQ(modal.messageBoxes.size(), 1u);
        EXPECT_NE(modal.messageBoxes[0].text.find("holds 1 character that has no form in"),
                  std::string::npos)
            << modal.messageBoxes[0].text;
        // The message also names what would stand in for the character, and this differs by code.
        EXPECT_NE(modal.messageBoxes[0].text.find(code == CodeUtf8 ? "U+FFFD" : "two spaces"),
                  std::string::npos);
    }
    // Both saves were refused and left the flag set; it is reset so the window closes without
    // unsaved changes.
    e->buffer->modified = 0;
    e->CloseWindow();
}

} // namespace
