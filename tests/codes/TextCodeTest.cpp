// The names the tools take for the codes, and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "codes/HangulCode.h"
#include "codes/TextCode.h"

namespace {

struct NameCase {
    std::string_view name;
    // Empty when the name must be refused.
    std::optional<int> code;
};

// The whole name has to match: "johab" is taken, but "johab " with a trailing space is not.
TEST(TextCode, ParsesNumbersNamesAndAliasesIgnoringCase) {
    const NameCase cases[] = {
        {"1", CodeSangyong},        {"7", Code7Bit},
        {"0", std::nullopt},        {"8", std::nullopt},
        {"johab", CodeSangyong},    {"Sangyong", CodeSangyong},
        {"samsung", CodeSamsung},   {"GEUMSEONG", CodeGeumseong},
        {"dokkaebi", CodeDokkaebi}, {"ksj", CodeKSJ},
        {"euc-kr", CodeKSWansung},  {"KS", CodeKSWansung},
        {"wansung", CodeKSWansung}, {"7bit", Code7Bit},
        {"UTF-8", CodeUtf8},        {"utf8", CodeUtf8},
        {"", std::nullopt},         {"utf-16", std::nullopt},
        {"johab ", std::nullopt},
    };
    for (const auto& c : cases) {
        // The quotes keep an empty name or a trailing space visible in a failure message.
        EXPECT_EQ(ParseTextCode(c.name), c.code) << '"' << c.name << '"';
    }
}

TEST(TextCode, CanonicalNameParsesBackToItsCode) {
    // LastTextCode is included, so a code added at the end needs a name that parses back to it.
    for (int code = 1; code <= LastTextCode; ++code) {
        EXPECT_EQ(ParseTextCode(TextCodeName(code)), code) << code;
    }
    EXPECT_EQ(TextCodeName(6), "euc-kr");
    // A number that is no code gives a placeholder, not an empty name.
    EXPECT_EQ(TextCodeName(0), "?");
}

TEST(TextCode, ListHasOneLinePerCodeWithItsKoreanName) {
    const std::string list = TextCodeList();
    // Equality holds only if the last line ends in a newline too.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), LastTextCode);
    // The number comes first, then the canonical name, then its aliases.
    EXPECT_NE(list.find("6  euc-kr, ks, wansung"), std::string::npos) << list;
    EXPECT_NE(list.find("KS 완성형"), std::string::npos) << list;
}

} // namespace
