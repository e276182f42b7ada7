#pragma once
// The colour under which each HangulCode travels through the code selection
// dialog, and the two lookups the callers use.
#include <array>

#include "codes/HangulCode.h"
#include "platform/Types.h"

struct CodeColorRow {
    int16 code;
    COLORREF color; // 0x00BBGGRR
};

// clang-format off
inline constexpr std::array<CodeColorRow, 8> CodeColors = {{
    // code  colour
    {0,      0xFFFFFF},
    {1,      0x000000},
    {2,      0x0000FF},
    {3,      0x00FF00},
    {4,      0xFF0000},
    {5,      0xFFFF00},
    {6,      0xFF00FF},
    {7,      0x00FFFF},
}};
// clang-format on

// The colour of a code; black for a value that is no code of the table.
constexpr COLORREF CodeToColor(int code) noexcept {
    for (const CodeColorRow& row : CodeColors) {
        if (row.code == code) {
            return row.color;
        }
    }
    return 0x000000;
}

// The code of a colour: codes 1 to 7 by their colours; white (no conversion)
// and every colour not in the table read as code 1.
constexpr int16 ColorToCode(COLORREF color) noexcept {
    for (const CodeColorRow& row : CodeColors) {
        if (row.color == color && IsHangulCode(row.code)) {
            return row.code;
        }
    }
    return CodeSangyong;
}
