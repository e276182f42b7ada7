// Opening a file of unknown code: the open dialog's "detect" choice, the code
// it finds for files of each code, and the caption that names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "../codes/IconvText.h"
#include "FrameTestSupport.h"
#include "codes/DetectCode.h"
#include "codes/JohabUnicode.h"
#include "codes/StreamConverter.h"
#include "codes/TextCode.h"
#include "editor/THangulEditor.h"
#include "platform/Host.h"
#include "platform/Memory.h"
#include "shell/OpenDetected.h"
#include "shell/ShellCommands.h"

namespace {

// Sentences every code holds (the 7-bit code's syllables only).
constexpr const char* kText = "대한민국은 민주공화국이다. 모든 국민은 법 앞에 평등하다.\n"
                              "한글은 세종대왕이 만든 글자로, 소리를 적기에 알맞다.\n"
                              "우리는 오늘 서울에서 만나기로 했습니다 (at 3 p.m.).\n";

std::string In(int code, std::string_view utf8) {
    StreamConverter converter(CodeUtf8, code, false);
    std::vector<BYTE> out;
    converter.Convert(std::span(reinterpret_cast<const BYTE*>(utf8.data()), utf8.size()), true,
                      out);
    // EXPECT stands here because a failing ASSERT returns without a value, which this function's
    // result type does not allow.
    EXPECT_FALSE(converter.failed()) << code;
    return {out.begin(), out.end()};
}

// Bytes after the last newline are dropped, so the text must end in one. Splitting after the
// conversion works because no second byte of a Johab character has the value of a newline.
std::vector<std::string> JohabLines(std::string_view utf8) {
    const std::vector<BYTE> johab = Utf8ToJohab(utf8);
    std::vector<std::string> lines;
    std::string line;
    for (const BYTE b : johab) {
        if (b == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(b);
        }
    }
    return lines;
}

// Each line is a memory handle to zero-terminated text. The string copies it while it is locked,
// so the unlock can follow at once.
std::vector<std::string> LinesOf(const THangulEditor& e) {
    std::vector<std::string> lines;
    for (int n = 0; n < e.buffer->lineCount; ++n) {
        lines.emplace_back(static_cast<const char*>(GlobalLock(e.buffer->lines[n])));
        GlobalUnlock(e.buffer->lines[n]);
    }
    return lines;
}

using OpenDetectedTest = FrameTest;

TEST_F(OpenDetectedTest, FileOfEachCodeOpensInItsCodeAndSavesInIt) {
    Start();
    Command(406); // a read code of its own, which detection leaves alone
    for (int code = 1; code <= LastTextCode; ++code) {
        SCOPED_TRACE(code);
        // CP949 is told from KS C 5601 by the syllables KS lacks.
        const std::string utf8 = code == CodeCP949 ? std::string("똠방각하 햏.\n") + kText : kText;
        const std::string path = (start / ("CODE" + std::to_string(code) + ".TXT")).string();
        Write(path, In(code, utf8));
        modal.Clear();
        modal.QueueFileDialogAnswer(IDOK, path);
        modal.QueueFileChoice(DetectCodeChoice);
        Command(CM_OPENFILE);
        ASSERT_EQ(modal.fileDialogs.size(), 1u);
        // Detection is offered first, as the command line does it.
        EXPECT_EQ(modal.fileDialogs[0].choices,
                  (std::vector<std::string>{"Detect the code", "Read as KS Wansung (code 6)"}));
        EXPECT_EQ(modal.fileDialogs[0].choice, DetectCodeChoice);
        THangulEditor* e = Documents().back();
        EXPECT_EQ(e->fileName, path);
        EXPECT_EQ(e->loadCode, code);
        EXPECT_EQ(e->saveCode, code);
        EXPECT_EQ(LinesOf(*e), JohabLines(utf8));
        const std::string& name = e->codeNote;
        EXPECT_NE(Caption(*e).find("[detected: "), std::string::npos) << Caption(*e);
        EXPECT_EQ(Caption(*e).substr(Caption(*e).size() - name.size() - 1), name + "]");
        EXPECT_EQ(frame->codeConverter->readCode, 6) << "the read code stays";
        ASSERT_FALSE(frame->recentFiles.Paths().empty());
        EXPECT_EQ(frame->recentFiles.Paths().front(), path) << "opened as File Open opens";
        // Saved in the code it came in, without the save-code question.
        e->buffer->modified = 1;
        modal.Clear();
        ASSERT_TRUE(e->Save());
        EXPECT_TRUE(modal.dialogs.empty());
        EXPECT_EQ(DetectFileCode(path.c_str()), code);
        e->CloseWindow();
    }
}

TEST_F(OpenDetectedTest, UnknownCodeIsReadInTheReadCodeAndSaysSo) {
    Start();
    const std::string path = (start / "LATIN1.TXT").string();
    // A \x escape takes in all hex digits that follow, so the next character must not be one; here
    // it is a space, "v" or "m".
    Write(path, "caf\xE9 na\xEFve \xE0 la cr\xE8me\n");
    // 0 stands for no code found. The open then falls back to the frame's read code, 1 here, for
    // both loading and saving.
    EXPECT_EQ(DetectFileCode(path.c_str()), 0);
    modal.QueueFileDialogAnswer(IDOK, path);
    modal.QueueFileChoice(DetectCodeChoice);
    Command(CM_OPENFILE);
    THangulEditor* e = Documents().back();
    EXPECT_EQ(e->loadCode, 1);
    EXPECT_EQ(e->saveCode, 1);
    EXPECT_NE(Caption(*e).find("[code not detected, read as Sangyong Johab]"), std::string::npos)
        << Caption(*e);
}

TEST_F(OpenDetectedTest, TheReadCodeChoiceOpensAsBefore) {
    Start();
    const std::string path = (start / "U8.TXT").string();
    Write(path, "한글\n");
    modal.QueueFileDialogAnswer(IDOK, path);
    modal.QueueFileChoice(ReadCodeChoice);
    Command(CM_OPENFILE);
    ASSERT_EQ(modal.fileDialogs.size(), 1u);
    EXPECT_EQ(modal.fileDialogs[0].choices.at(ReadCodeChoice), "Read as Sangyong Johab (code 1)");
    THangulEditor* e = Documents().back();
    EXPECT_EQ(e->loadCode, 1);
    EXPECT_TRUE(e->codeNote.empty());
    EXPECT_EQ(Caption(*e).find('['), std::string::npos);
}

TEST_F(OpenDetectedTest, FilesFromTheDesktopOpenInTheirCodesAndAsciiInTheReadCode) {
    const std::string utf8 = (start / "NOTE.TXT").string();
    const std::string ks = (start / "OLD.TXT").string();
    const std::string ascii = (start / "PLAIN.TXT").string();
    const std::string seven = (start / "SEVEN.TXT").string();
    Write(utf8, kText);
    Write(ks, In(6, kText));
    Write(ascii, "plain text\n");
    // All ASCII, and Korean beyond doubt (hanconv --detect: 7bit 1.00).
    const std::string sevenText = In(Code7Bit, kText);
    Write(seven, sevenText);
    const Detection sevenBit =
        DetectCode(std::span(reinterpret_cast<const BYTE*>(sevenText.data()), sevenText.size()));
    EXPECT_EQ(sevenBit.code, Code7Bit);
    EXPECT_EQ(sevenBit.confidence, 1.0);
    Start({utf8, ks, ascii, seven});
    const auto docs = Documents();
    ASSERT_EQ(docs.size(), 4u);
    for (const auto& [doc, code] :
         {std::pair{docs[0], CodeUtf8}, std::pair{docs[1], 6}, std::pair{docs[3], 7}}) {
        EXPECT_EQ(doc->loadCode, code) << doc->fileName;
        EXPECT_EQ(doc->saveCode, code) << doc->fileName;
        EXPECT_EQ(LinesOf(*doc), JohabLines(kText)) << doc->fileName;
    }
    // ASCII reads alike in every code: the frame's read code, no caption note.
    EXPECT_EQ(docs[2]->loadCode, 1);
    EXPECT_EQ(docs[2]->codeNote, "");
    EXPECT_EQ(LinesOf(*docs[2]), (std::vector<std::string>{"plain text"}));
    EXPECT_EQ(frame->codeConverter->readCode, 1);
}

// Python's Korean test files, named on the command line: each opens in its
// code, holds what iconv reads, and saves back as iconv writes it.
TEST_F(OpenDetectedTest, PythonsKoreanTestFilesOpenInTheirCodesAndSaveBack) {
    const std::filesystem::path cjk = "/usr/lib/python3.11/test/cjkencodings";
    const struct {
        const char* name;
        int code;
        const char* iconvName;
        const char* lineEnd; // the files' own form, which a save keeps
        const char* endMark;
    } files[] = {
        {"euc_kr.txt", CodeKSWansung, "EUC-KR", "\n", ""},
        {"cp949.txt", CodeCP949, "CP949", "\n", ""},
        {"johab.txt", CodeSangyong, "JOHAB", "\n", ""},
    };
    std::vector<std::string> paths;
    for (const auto& f : files) {
        if (!std::filesystem::exists(cjk / f.name)) {
            GTEST_SKIP() << cjk / f.name << " is missing (Debian package libpython3.11-testsuite)";
        }
        paths.push_back((start / f.name).string());
        Write(paths.back(), Read((cjk / f.name).string()));
    }
    Start(paths);
    const auto docs = Documents();
    ASSERT_EQ(docs.size(), std::size(files));
    for (std::size_t k = 0; k < docs.size(); ++k) {
        const auto& f = files[k];
        SCOPED_TRACE(f.name);
        THangulEditor* e = docs[k];
        EXPECT_EQ(e->loadCode, f.code);
        const std::string utf8 = reference::Iconv(Read(paths[k]), "UTF-8", f.iconvName);
        ASSERT_FALSE(utf8.empty());
        EXPECT_EQ(LinesOf(*e), JohabLines(utf8));
        e->buffer->modified = 1;
        modal.Clear();
        ASSERT_TRUE(e->Save());
        EXPECT_TRUE(modal.messageBoxes.empty()) << "a character had no form";
        std::string lines;
        for (std::size_t at = 0; at < utf8.size();) {
            const std::size_t end = utf8.find('\n', at);
            lines += utf8.substr(at, end - at) + f.lineEnd;
            at = end == std::string::npos ? utf8.size() : end + 1;
        }
        EXPECT_TRUE(Read(paths[k]) == reference::Iconv(lines, f.iconvName, "UTF-8") + f.endMark)
            << "differs from iconv";
    }
}

// A file reopened from the recent list, in a later run, is read in the code
// it was read in: not in the read code of the moment (that would be mojibake
// which F4 then writes back), and an entry without a code is detected.
TEST_F(OpenDetectedTest, TheRecentListReopensEachFileInItsCode) {
    const std::string ks = (start / "OLD.TXT").string();
    const std::string utf8 = (start / "NOTE.TXT").string();
    Write(ks, In(6, kText));
    Write(utf8, kText);
    Start({ks, utf8});
    app.reset();
    PumpMessages();
    // An older list knew no codes: its entry for NOTE.TXT has none.
    Write(RecentStore(), utf8 + "\n" + ks + "\t6\n");
    Start();
    for (const auto& [entry, path, code] :
         {std::tuple{0u, utf8, CodeUtf8}, std::tuple{1u, ks, 6}}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(frame->recentFiles.Paths()[entry], path);
        Command(CM_RECENTFILE1 + entry);
        const THangulEditor* doc = Documents().back();
        EXPECT_EQ(doc->fileName, path);
        EXPECT_EQ(doc->loadCode, code);
        EXPECT_EQ(doc->saveCode, code);
        EXPECT_EQ(LinesOf(*doc), JohabLines(kText));
    }
    EXPECT_EQ(frame->codeConverter->readCode, 1);
    EXPECT_TRUE(modal.messageBoxes.empty());
}

// The folder and the choice of the last File Open come back, also in a
// later run.
TEST_F(OpenDetectedTest, FileOpenRemembersItsFolderAndChoice) {
    std::filesystem::create_directories(start / "old");
    const std::string path = (start / "old" / "A.TXT").string();
    Write(path, "a\n");
    Start();
    modal.QueueFileDialogAnswer(IDOK, path);
    modal.QueueFileChoice(ReadCodeChoice);
    Command(CM_OPENFILE);
    app.reset();
    PumpMessages();
    Start();
    modal.Clear();
    modal.QueueFileDialogAnswer(IDCANCEL);
    Command(CM_OPENFILE);
    ASSERT_EQ(modal.fileDialogs.size(), 1u);
    EXPECT_EQ(modal.fileDialogs[0].proposed, (start / "old" / "*.*").string());
    EXPECT_EQ(modal.fileDialogs[0].choice, ReadCodeChoice);
}

// A UTF-8 or CP949 file is written back with the line ends it had and, in
// UTF-8, its byte order mark; only the line typed into changes.
TEST_F(OpenDetectedTest, WideCodeSavesKeepLineEndsAndByteOrderMark) {
    const std::string utf8 = "한글\r\n둘째 줄\r\n";
    const struct {
        const char* name;
        std::string bytes;
        std::string saved;
    } cases[] = {
        {"BOM.TXT", "\xEF\xBB\xBF" + utf8,
         "\xEF\xBB\xBF"
         "1" +
             utf8},
        {"CRLF.TXT", utf8, "1" + utf8},
        {"LF.TXT", "한글\n둘째 줄\n", "1한글\n둘째 줄\n"},
        {"CP949.TXT", In(CodeCP949, "똠방각하\r\n햏\r\n"), In(CodeCP949, "1똠방각하\r\n햏\r\n")},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(Path(c.name), c.bytes);
        frame->OpenDocuments(std::vector<std::string>{Path(c.name)});
        THangulEditor* e = Documents().back();
        ASSERT_EQ(e->fileName, Path(c.name));
        ASSERT_TRUE(e->loadCode == CodeUtf8 || e->loadCode == CodeCP949) << e->loadCode;
        DeliverChar(0, '1', 0);
        ASSERT_TRUE(e->Save());
        EXPECT_EQ(Read(Path(c.name)), c.saved);
    }
}

// SetUp's folder is enough here, so Start is not called. A missing file gives the same 0 as an
// unknown code, and the result alone cannot tell the two apart.
TEST_F(OpenDetectedTest, MissingFileIsNoCode) {
    EXPECT_EQ(DetectFileCode((start / "NONE.TXT").string().c_str()), 0);
}

} // namespace
