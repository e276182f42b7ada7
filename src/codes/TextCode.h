#pragma once
// The codes a whole text can be converted between: the seven HangulCodes and
// UTF-8, with the names the command-line tools take for them.
#include <optional>
#include <string>
#include <string_view>

// Beyond the seven HangulCodes: UTF-8, never a code of the editor's files.
inline constexpr int CodeUtf8 = 8;
inline constexpr int LastTextCode = CodeUtf8;

constexpr bool IsTextCode(int code) noexcept {
    return code >= 1 && code <= LastTextCode;
}

// A code by number ("1".."7") or name, case ignored (johab, sangyong, samsung,
// geumseong, dokkaebi, ksj, euc-kr, ks, wansung, 7bit, utf-8, utf8);
// nullopt when unknown.
std::optional<int> ParseTextCode(std::string_view text);
// The first name ParseTextCode takes for a code: johab, ..., euc-kr, 7bit, utf-8.
std::string_view TextCodeName(int code);
// One line per code: number, names, Korean status-box name in UTF-8.
std::string TextCodeList();
