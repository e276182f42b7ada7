#pragma once
// Conversions between the tool's Unicode text and the editor's Johab bytes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

// Johab bytes of a text: ASCII as itself, syllables and lone jamo as Johab
// codes, symbols of the special-character table as special characters;
// anything else as "?".
std::vector<BYTE> ToJohab(std::u32string_view text);

std::u32string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::u32string_view text);
