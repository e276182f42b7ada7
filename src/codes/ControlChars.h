#pragma once
// The control characters that typing gives a meaning of its own, and the two
// that would break a text file when read back; every other control character
// is entered like a letter.
#include "platform/Types.h"

inline constexpr BYTE Backspace = 0x08;
inline constexpr BYTE Tab = 0x09;
inline constexpr BYTE Enter = 0x0D;
inline constexpr BYTE Escape = 0x1B;

// A line end and the end-of-text mark of text files: never part of a line.
inline constexpr BYTE LineFeed = 0x0A;
inline constexpr BYTE EndOfText = 0x1A;
