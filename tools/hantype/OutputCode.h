#pragma once
// The codes hantype writes: UTF-8 or one of the seven Hangul codes, named and
// encoded as hanconv names and encodes them (src/codes).
#include <string>
#include <string_view>

#include "codes/TextCode.h"

inline constexpr int OutputUtf8 = CodeUtf8;

// The code a name or number stands for, as hanconv takes it (1-7, "johab",
// "euc-kr", "7bit", "utf-8", ...); -1 for anything else.
int ParseOutputCode(std::string_view name);

// Johab bytes in the output code. A two-byte character without an equivalent
// there becomes two spaces (as the editor saves it), or U+FFFD in UTF-8, and
// is counted in unconverted.
std::string FromJohab(std::string_view johab, int code, int& unconverted);
