#pragma once
// The codes a whole text can be converted between: the seven HangulCodes,
// UTF-8 and CP949, with the names the command-line tools take for them.
#include <optional>
#include <string>
#include <string_view>

// Beyond the seven HangulCodes, not (yet) codes of the editor's files:
// UTF-8, and CP949 (KS C 5601 and the syllables it lacks, CP949.h).
inline constexpr int CodeUtf8 = 8;
inline constexpr int CodeCP949 = 9;
inline constexpr int LastTextCode = CodeCP949;

constexpr bool IsTextCode(int code) noexcept {
    return code >= 1 && code <= LastTextCode;
}

// A code by number ("1".."7") or name, case ignored (johab, sangyong, samsung,
// geumseong, dokkaebi, ksj, euc-kr, ks, wansung, 7bit, utf-8, utf8, cp949,
// uhc);
// nullopt when unknown.
std::optional<int> ParseTextCode(std::string_view text);
// The first name ParseTextCode takes for a code: johab, ..., 7bit, utf-8, cp949.
std::string_view TextCodeName(int code);
// One line per code: number, names, Korean name (the status box's) in UTF-8.
std::string TextCodeList();
