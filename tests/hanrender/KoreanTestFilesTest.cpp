// Python's Korean test files drawn by hanrender with the built fonts, each in
// its code: the picture is the one of the same text read from UTF-8.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "../codes/IconvText.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The picture hanrender draws of `file` read in `code` (empty on failure).
std::string Drawn(const fs::path& dir, const fs::path& file, const char* code) {
    const fs::path out = dir / (std::string(code) + ".png");
    const std::string command = std::string(HANRENDER_PATH) + " --columns 150 --code " + code +
                                " '" + file.string() + "' -o '" + out.string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0 ? ReadBytes(out) : std::string();
}

TEST(KoreanTestFiles, EachDrawsAsItsUtf8Text) {
    const TempFolder folder("hanrender-ks");
    const fs::path& dir = folder.Root();
    const fs::path cjk = "/usr/lib/python3.11/test/cjkencodings";
    for (const auto& [name, code, iconvName] :
         {std::tuple{"euc_kr.txt", "euc-kr", "EUC-KR"}, std::tuple{"cp949.txt", "cp949", "CP949"},
          std::tuple{"johab.txt", "johab", "JOHAB"}}) {
        SCOPED_TRACE(name);
        if (!fs::exists(cjk / name)) {
            GTEST_SKIP() << cjk / name << " is missing (Debian package libpython3.11-testsuite)";
        }
        const std::string utf8 = reference::Iconv(ReadBytes(cjk / name), "UTF-8", iconvName);
        ASSERT_FALSE(utf8.empty());
        const fs::path utf8File = dir / "text.utf8";
        WriteBytes(utf8File, utf8);
        const std::string picture = Drawn(dir, cjk / name, code);
        ASSERT_FALSE(picture.empty());
        EXPECT_TRUE(picture == Drawn(dir, utf8File, "utf-8")) << "the pictures differ";
    }
}

} // namespace
