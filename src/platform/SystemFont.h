#pragma once
// The built-in 8 x 16 system font: one byte per row, most significant bit leftmost.
#include "platform/Types.h"

#include <span>

std::span<const BYTE, 16> SystemFontGlyph(BYTE ch);
