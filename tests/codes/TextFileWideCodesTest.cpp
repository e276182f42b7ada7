// Loading and saving UTF-8 and CP949 files through the line store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextFileFixture.h"
#include "codes/CP949.h"
#include "codes/Johab.h"
#include "codes/JohabLiteral.h"
#include "codes/TextCode.h"
#include "platform/FileFaults.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"

#include "JohabString.h"

namespace {

namespace fs = std::filesystem;

using TextFileWideCodesTest = TextFileFixture;

TEST_F(TextFileWideCodesTest, Utf8FileLoadsAsJohabAndSavesBackByteForByte) {
    // Holds a lone jamo and an empty line next to whole syllables, so each of these has to survive
    // both conversions.
    const std::string text = "한글 abc\n둘째 줄, 가나다 ㄱ\n\nend\n";
    const std::string path = WriteFile("u.txt", text);
    ASSERT_EQ(Load(path, CodeUtf8), 1);
    ASSERT_EQ(lineCount, 4);
    EXPECT_EQ(LineText(0), S(Johab("한글 abc")));
    EXPECT_EQ(LineText(1), S(Johab("둘째 줄, 가나다 ㄱ")));
    EXPECT_EQ(LineText(2), "");
    EXPECT_EQ(LineText(3), "end");
    EXPECT_EQ(report.unconvertedChars, 0);
    EXPECT_TRUE(modal.messageBoxes.empty());

    // Creates the file empty to get its path; Save then has to replace a file that is already
    // there.
    const std::string out = WriteFile("out.txt", "");
    ASSERT_EQ(Save(out, CodeUtf8), 1);
    // LF line ends and no end-of-text mark, as the file came.
    EXPECT_EQ(ReadFile(out), text);
}

TEST_F(TextFileWideCodesTest, CharactersOutsideJohabBecomeQuestionMarksAndAreCounted) {
    // An emoji, a character beyond the KS sets and a malformed byte.
    const std::string path = WriteFile("e.txt", "a\xF0\x9F\x98\x80"
                                                "b\xE2\x82\xBF"
                                                "c\xFF"
                                                "d\n가\n");
    ASSERT_EQ(Load(path, CodeUtf8), 1);
    // One "?" for each character, not for each byte: the emoji is four bytes, the next character
    // three and the malformed byte one, which makes the count of 3.
    EXPECT_EQ(LineText(0), "a?b?c?d");
    EXPECT_EQ(LineText(1), S(Johab("가")));
    EXPECT_EQ(report.unconvertedChars, 3);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    const std::string& message = modal.messageBoxes[0].text;
    EXPECT_NE(
        message.find("3 characters have no form the editor can hold and were replaced by \"?\"."),
        std::string::npos)
        << message;
    EXPECT_EQ(modal.messageBoxes[0].caption, "Warning!");
}

TEST_F(TextFileWideCodesTest, ByteOrderMarkAndCarriageReturnsAreNoText) {
    const std::string path = WriteFile("bom.txt", "\xEF\xBB\xBF한\r\n글\r\n");
    ASSERT_EQ(Load(path, CodeUtf8), 1);
    ASSERT_EQ(lineCount, 2);
    // A mark taken as text would stand before 한 and fail here; one counted as lost would show in
    // the report below.
    EXPECT_EQ(LineText(0), S(Johab("한")));
    EXPECT_EQ(LineText(1), S(Johab("글")));
    EXPECT_EQ(report.unconvertedChars, 0);
}

TEST_F(TextFileWideCodesTest, LongUtf8LineIsCutBetweenCharacters) {
    // 100 syllables: 300 bytes of UTF-8, 200 of Johab.
    std::string text;
    for (int i = 0; i < 100; ++i) {
        text += "가";
    }
    const std::string path = WriteFile("long.txt", text + "\n");
    ASSERT_EQ(Load(path, CodeUtf8), 1);
    // 200 bytes of Johab cannot fit in the 140 columns of one line, so at least one break must
    // fall inside the run of syllables.
    ASSERT_GE(lineCount, 2);
    const auto ga = S(Johab("가"));
    for (int n = 0; n < lineCount; ++n) {
        const std::string line = LineText(n);
        // An odd length would mean a syllable cut in half. It is checked first because the loop
        // below takes the line two bytes at a time.
        ASSERT_EQ(line.size() % 2, 0u) << "line " << n;
        for (std::size_t i = 0; i < line.size(); i += 2) {
            EXPECT_EQ(line.substr(i, 2), ga) << "line " << n << " byte " << i;
        }
    }
}

TEST_F(TextFileWideCodesTest, Cp949FileWithSyllablesBeyondKsRoundTrips) {
    // 똠 and 햏 are not in KS C 5601; 가 is (0xB0A1).
    const WORD ttom = JohabToCP949Extension(JohabValue(Johab("똠")[0], Johab("똠")[1]));
    const WORD haeng = JohabToCP949Extension(JohabValue(Johab("햏")[0], Johab("햏")[1]));
    // With a zero the file would hold two zero bytes in place of a syllable, and the checks below
    // would test something else.
    ASSERT_NE(ttom, 0);
    ASSERT_NE(haeng, 0);
    std::string bytes;
    // High byte first, the order in which a two-byte character stands in the file.
    bytes += static_cast<char>(ttom >> 8);
    bytes += static_cast<char>(ttom & 0xFF);
    bytes += " \xB0\xA1 x";
    bytes += static_cast<char>(haeng >> 8);
    bytes += static_cast<char>(haeng & 0xFF);
    bytes += "\n";
    const std::string path = WriteFile("c.txt", bytes);
    ASSERT_EQ(Load(path, CodeCP949), 1);
    ASSERT_EQ(lineCount, 1);
    EXPECT_EQ(LineText(0), S(Johab("똠 가 x햏")));
    EXPECT_EQ(report.unconvertedChars, 0);
    const std::string out = WriteFile("out.txt", "");
    ASSERT_EQ(Save(out, CodeCP949), 1);
    EXPECT_EQ(ReadFile(out), bytes);
}

TEST_F(TextFileWideCodesTest, Cp949BytesThatAreNoCharacterAreCounted) {
    // The byte 0x80 begins no character here, and the space after it stays text: the count is 1,
    // not 2. In this code the message speaks of spaces, where a UTF-8 load puts "?".
    const std::string path = WriteFile("bad.txt", "a\x80 b\n");
    ASSERT_EQ(Load(path, CodeCP949), 1);
    EXPECT_EQ(report.unconvertedChars, 1);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_NE(modal.messageBoxes[0].text.find(
                  "1 character has no form the editor can hold and was replaced by spaces."),
              std::string::npos)
        << modal.messageBoxes[0].text;
}

TEST_F(TextFileWideCodesTest, JohabDocumentSavedAsUtf8ReadsBackTheSame) {
    const std::string path = WriteFile("j.txt", S(Johab("조합형 문서, 끝")) + "\n");
    ASSERT_EQ(Load(path, 1), 1);
    const std::string out = WriteFile("out.txt", "");
    ASSERT_EQ(Save(out, CodeUtf8), 1);
    // The file was loaded with LF line ends and no end mark, and the save keeps that form though
    // the code has changed.
    EXPECT_EQ(ReadFile(out), "조합형 문서, 끝\n");
}

// A UTF-8 or CP949 file is read only as far as the lines the document can
// hold: a huge file (here 32 MB of zero bytes, and 32 MB of one endless line)
// is not read whole into memory, and the load says the file went on.
TEST_F(TextFileWideCodesTest, WideCodeReadersStopAtTheDocumentsLimits) {
    constexpr long Size = 32L << 20;
    const std::string sparse = folder_.Path("zeros.txt");
    WriteBytes(sparse, "");
    // Growing the empty file fills it with zero bytes without writing 32 MB from here.
    fs::resize_file(sparse, Size);
    const std::string endless = WriteFile("endless.txt", std::string(Size, 'a'));
    for (const std::string& path : {sparse, endless}) {
        for (const int16 code : {CodeUtf8, CodeCP949}) {
            SCOPED_TRACE(path + " as code " + std::to_string(code));
            modal.Clear();
            // The callback returns 0 for each operation, so none is made to fail; the object is
            // here for the count of reads.
            ScopedFileFault counting([](FileOp, int) { return 0; });
            ASSERT_EQ(Load(path, code), 1);
            // Each read fills 4096 bytes: no more reads than the limit takes.
            EXPECT_LE(FileOpCalls(FileOp::Read), WholeFileReadLimit / 4096 + 2);
            EXPECT_TRUE(report.truncated);
            // Neither file has a single LF, so the store fills up only because an endless line is
            // split into chunks.
            EXPECT_EQ(lineCount, MaxLoadedLines);
            ASSERT_EQ(modal.messageBoxes.size(), 1u);
            EXPECT_NE(modal.messageBoxes[0].text.find("more than 4998 lines"), std::string::npos)
                << modal.messageBoxes[0].text;
        }
    }
}

} // namespace
