// Every cell of KS X 1001 (rows and columns 0xA1-0xFE) read by the editor's
// loader from a KS, a CP949 and a UTF-8 file, held, and saved in KS, CP949,
// UTF-8 and Johab: each step gives the bytes glibc's iconv gives. And the
// Korean test files of Python's test suite, read and saved the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "IconvText.h"
#include "TextFileFixture.h"
#include "codes/TextCode.h"

namespace {

namespace fs = std::filesystem;

// Half a row a line: 47 cells, 94 bytes in the two-byte codes.
constexpr int CellsPerLine = 47;

// ㉾ (KS 0xA2E8), the one KS character CP949 lacks.
constexpr const char* PostalMark = "\u327E";

// iconv's names of the codes saved.
struct SavedCode {
    int16 code;
    const char* iconvName; // nullptr: UTF-8, written as it is
    const char* lineEnd;
    const char* endMark;
};
constexpr SavedCode kSavedCodes[] = {
    {CodeKSWansung, "EUC-KR", "\r\n", "\x1A"},
    {CodeCP949, "CP949", "\n", ""},
    {CodeUtf8, nullptr, "\n", ""},
    {CodeSangyong, "JOHAB", "\r\n", "\x1A"},
};

// The text of the cells as iconv reads them from EUC-KR: a line of UTF-8 for
// each half row, two spaces for a cell that holds no character (as the
// loader reads it).
std::vector<std::string> CellLinesUtf8() {
    std::vector<std::string> lines;
    std::string line;
    int inLine = 0;
    for (int h = 0xA1; h <= 0xFE; ++h) {
        for (int l = 0xA1; l <= 0xFE; ++l) {
            const std::string utf8 =
                reference::Iconv({static_cast<char>(h), static_cast<char>(l)}, "UTF-8", "EUC-KR");
            line += utf8.empty() ? "  " : utf8;
            if (++inLine == CellsPerLine) {
                lines.push_back(line);
                line.clear();
                inLine = 0;
            }
        }
    }
    return lines;
}

// The raw KS bytes of the cells, lines as above, empty cells included.
std::string CellFileKS() {
    std::string text;
    int inLine = 0;
    for (int h = 0xA1; h <= 0xFE; ++h) {
        for (int l = 0xA1; l <= 0xFE; ++l) {
            text += static_cast<char>(h);
            text += static_cast<char>(l);
            if (++inLine == CellsPerLine) {
                text += "\r\n";
                inLine = 0;
            }
        }
    }
    // DOS text with its end mark: saves in the seven codes give that form back.
    return text + "\x1A";
}

std::string Replaced(std::string text, const std::string& what, const std::string& by) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.replace(at, what.size(), by);
        at += by.size();
    }
    return text;
}

std::string Joined(const std::vector<std::string>& lines, const char* end) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

// What a save of the UTF-8 lines in `code` writes, by iconv; a character
// the code lacks is two spaces (㉾ in CP949), as the saver writes it.
std::string Expected(const std::vector<std::string>& utf8, const SavedCode& code) {
    std::string text = Joined(utf8, code.lineEnd);
    if (code.code == CodeCP949) {
        text = Replaced(text, PostalMark, "  ");
    }
    if (code.iconvName != nullptr) {
        text = reference::Iconv(text, code.iconvName, "UTF-8");
    }
    return text + code.endMark;
}

class KSX1001Cells : public TextFileFixture {
protected:
    // Loads `file` in `code` and checks that the document holds `utf8` in
    // Johab (`empty` cells, which hold no character, read as two spaces and
    // counted), then saves it in each code and checks the bytes against iconv.
    void LoadHoldAndSave(const std::string& file, int16 code, const std::vector<std::string>& utf8,
                         int empty) {
        SCOPED_TRACE(TextCodeName(code));
        modal.Clear();
        ASSERT_EQ(Load(file, code), 1);
        EXPECT_EQ(report.unconvertedChars, empty);
        if (empty > 0) {
            ASSERT_EQ(modal.messageBoxes.size(), 1u);
            EXPECT_NE(modal.messageBoxes[0].text.find(std::to_string(empty) + " characters"),
                      std::string::npos)
                << modal.messageBoxes[0].text;
            modal.Clear();
        }
        std::vector<std::string> johab;
        for (const std::string& line : utf8) {
            johab.push_back(reference::Iconv(line, "JOHAB", "UTF-8"));
            ASSERT_FALSE(johab.back().empty() && !line.empty()) << line;
        }
        const std::vector<std::string> held = Held();
        ASSERT_EQ(held.size(), johab.size());
        for (std::size_t n = 0; n < held.size(); ++n) {
            EXPECT_EQ(held[n], johab[n]) << "line " << n + 1 << ": " << utf8[n];
        }
        for (const SavedCode& to : kSavedCodes) {
            SCOPED_TRACE(std::string("saved as ") + std::string(TextCodeName(to.code)));
            const std::string path = folder_.Path("saved.txt");
            ASSERT_EQ(Save(path, to.code), 1);
            const std::string expected = Expected(utf8, to);
            ASSERT_FALSE(expected.empty());
            EXPECT_TRUE(ReadFile(path) == expected) << "differs from iconv";
        }
        EXPECT_TRUE(modal.messageBoxes.empty());
    }
};

TEST_F(KSX1001Cells, EveryCellReadFromEachCodeIsHeldAndSavedAsIconvHasIt) {
    const std::vector<std::string> utf8 = CellLinesUtf8();
    ASSERT_EQ(utf8.size(), 94u * 94u / CellsPerLine);
    // The cells iconv knows: all of KS X 1001, 8 227 characters of 8 836.
    const std::string all = Joined(utf8, "");
    int characters = 0;
    for (const char c : all) {
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 && c != ' ' ? 1 : 0;
    }
    EXPECT_EQ(characters, 8227);

    LoadHoldAndSave(WriteFile("cells.ks", CellFileKS()), CodeKSWansung, utf8, 8836 - 8227);

    std::vector<std::string> cp949;
    for (const std::string& line : utf8) {
        cp949.push_back(Replaced(line, PostalMark, "  "));
    }
    // LF lines, as a CP949 save writes them (a save keeps the file's own).
    const std::string cp949File = reference::Iconv(Joined(cp949, "\n"), "CP949", "UTF-8");
    ASSERT_FALSE(cp949File.empty());
    LoadHoldAndSave(WriteFile("cells.cp949", cp949File), CodeCP949, cp949, 0);

    LoadHoldAndSave(WriteFile("cells.utf8", Joined(utf8, "\n")), CodeUtf8, utf8, 0);
}

// Python's test suite carries Korean files that nobody here wrote, with
// symbols, Hanja, the syllables KS lacks and KS X 1001's eight-byte
// syllables (a filler and three jamo).
const fs::path kCjkEncodings = "/usr/lib/python3.11/test/cjkencodings";

TEST_F(KSX1001Cells, PythonsKoreanTestFilesReadAndSaveAsIconvHasThem) {
    const struct {
        const char* name;
        int16 code;
        const char* iconvName;
    } files[] = {
        {"euc_kr.txt", CodeKSWansung, "EUC-KR"},
        {"cp949.txt", CodeCP949, "CP949"},
        {"johab.txt", CodeSangyong, "JOHAB"},
    };
    for (const auto& f : files) {
        const fs::path path = kCjkEncodings / f.name;
        if (!fs::exists(path)) {
            GTEST_SKIP() << path << " is missing (Debian package libpython3.11-testsuite)";
        }
        SCOPED_TRACE(f.name);
        const std::string utf8 = reference::Iconv(ReadFile(path.string()), "UTF-8", f.iconvName);
        ASSERT_FALSE(utf8.empty());
        std::vector<std::string> utf8Lines;
        for (std::size_t at = 0; at < utf8.size();) {
            const std::size_t end = utf8.find('\n', at);
            utf8Lines.push_back(utf8.substr(at, end - at));
            at = end == std::string::npos ? utf8.size() : end + 1;
        }
        // The files have LF lines and no end mark: a save in a code of the
        // same kind keeps that form, one in another kind writes its own.
        auto wide = [](int16 code) { return code == CodeUtf8 || code == CodeCP949; };
        auto formOf = [&](SavedCode to) {
            if (!wide(to.code) && !wide(f.code)) {
                to.lineEnd = "\n";
                to.endMark = "";
            }
            return to;
        };
        // The syllables KS X 1001 lacks are saved as KS as two spaces each.
        const SavedCode ks = formOf(kSavedCodes[0]);
        std::string asKS;
        for (const std::string& line : utf8Lines) {
            std::string out;
            for (std::size_t i = 0; i < line.size();) {
                std::size_t n = 1;
                while (i + n < line.size() &&
                       (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80) {
                    ++n;
                }
                const std::string c = line.substr(i, n);
                out += reference::Iconv(c, "EUC-KR", "UTF-8").empty() ? "  " : c;
                i += n;
            }
            asKS += out + ks.lineEnd;
        }

        modal.Clear();
        ASSERT_EQ(Load(path.string(), f.code), 1);
        EXPECT_EQ(report.unconvertedChars, 0);
        const std::vector<std::string> held = Held();
        ASSERT_EQ(held.size(), utf8Lines.size());
        for (std::size_t n = 0; n < held.size(); ++n) {
            EXPECT_EQ(held[n], reference::Iconv(utf8Lines[n], "JOHAB", "UTF-8")) << n + 1;
        }
        for (const SavedCode& to : kSavedCodes) {
            SCOPED_TRACE(std::string("saved as ") + std::string(TextCodeName(to.code)));
            const std::string saved = folder_.Path("saved.txt");
            ASSERT_EQ(Save(saved, to.code), 1);
            const std::string expected =
                to.code == CodeKSWansung ? reference::Iconv(asKS, "EUC-KR", "UTF-8") + ks.endMark
                                         : Expected(utf8Lines, formOf(to));
            ASSERT_GT(expected.size(), 1u);
            EXPECT_TRUE(ReadFile(saved) == expected) << "differs from iconv";
        }
    }
}

} // namespace
