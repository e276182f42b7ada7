#pragma once
// The control characters that typing gives a meaning of its own; every
// other control character is entered like a letter.
#include "platform/Types.h"

inline constexpr BYTE Backspace = 0x08;
inline constexpr BYTE Tab = 0x09;
inline constexpr BYTE Enter = 0x0D;
inline constexpr BYTE Escape = 0x1B;
