#pragma once
// The codes hanconv reads and writes: the seven HangulCodes and UTF-8, with
// the names the command line takes, and the conversion of one two-byte
// character to and from Johab, the pivot.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Types.h"

namespace hanconv {

inline constexpr int CodeUtf8 = 8;

// A code by number ("1".."7") or name (case ignored); nullopt when unknown.
std::optional<int> ParseCode(std::string_view text);
// The name -f takes for a code: johab, samsung, ..., euc-kr, 7bit, utf-8.
std::string_view CodeName(int code);
// The lines of `hanconv -l`, Korean names in UTF-8.
std::string CodeList();

// A two-byte character of `code` (1-7) as Johab: a valid Hangul code, a
// special character or a KS symbol; 0 when the pair is no character of the code.
WORD DecodeToJohab(int code, WORD pair) noexcept;
// A Johab character in `code` (1-7); 0 when the code has no equivalent.
WORD EncodeFromJohab(int code, WORD johab) noexcept;

// Whether byte b, followed by next, begins a two-byte character of `code`
// (1-7) in a file: next is never a line end.
bool StartsPair(int code, BYTE b, BYTE next) noexcept;

} // namespace hanconv
