/*
 * Maps text codes to names and back through one table, kCodes. Parsing takes any name in a row but
 * naming a code gives only the row's first, so "UHC" parsed and named again becomes "cp949". The
 * printed list follows the table's order.
 */
#include "codes/TextCode.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "codes/HangulCode.h"
#include "codes/HangulCodeNames.h"
#include "codes/JohabUnicode.h"

namespace {

struct TextCodeNames {
    int code;
    std::array<std::string_view, 3> names; // the first is the canonical one
    std::string_view korean = {};          // for codes the editor has no name for
};

constexpr std::array<TextCodeNames, 9> kCodes = {{
    {CodeSangyong, {"johab", "sangyong", ""}},
    {CodeSamsung, {"samsung", "", ""}},
    {CodeGeumseong, {"geumseong", "", ""}},
    {CodeDokkaebi, {"dokkaebi", "", ""}},
    {CodeKSJ, {"ksj", "", ""}},
    {CodeKSWansung, {"euc-kr", "ks", "wansung"}},
    {Code7Bit, {"7bit", "", ""}},
    {CodeUtf8, {"utf-8", "utf8", ""}},
    {CodeCP949, {"cp949", "uhc", ""}, "확장 완성형"},
}};

bool SameName(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads b for the whole length of a. The casts
    // matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::optional<int> ParseTextCode(std::string_view text) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '7') {
        return text[0] - '0';
    }
    for (const auto& entry : kCodes) {
        for (std::string_view name : entry.names) {
            // Unused slots are empty strings: without the first test, empty text would match one
            // and parse as the first row's code.
            if (!name.empty() && SameName(name, text)) {
                return entry.code;
            }
        }
    }
    return std::nullopt;
}

std::string_view TextCodeName(int code) {
    for (const auto& entry : kCodes) {
        if (entry.code == code) {
            return entry.names[0];
        }
    }
    return "?";
}

std::string TextCodeList() {
    std::string out;
    for (const auto& entry : kCodes) {
        std::string names;
        for (std::string_view name : entry.names) {
            if (!name.empty()) {
                names += (names.empty() ? "" : ", ") + std::string(name);
            }
        }
        std::string line = IsHangulCode(entry.code) ? std::to_string(entry.code) + "  " : "   ";
        line += names;
        const auto* row = FindCodeNames(entry.code);
        if (row != nullptr || !entry.korean.empty()) {
            // Pads to column 24, or two spaces past longer names: "cp949, uhc" after a
            // three-character prefix is 13 wide and gets 11 spaces.
            line.resize(std::max<std::size_t>(line.size() + 2, 24), ' ');
            // The row's name is Johab and needs converting; entry.korean is appended as it stands.
            line += row ? JohabToUtf8(row->statusBox.bytes()) : std::string(entry.korean);
        }
        out += line + "\n";
    }
    return out;
}
