#pragma once
// The code of a text file. The same number is the argument of the conversion
// and text-file operations, the read-code command (400 + code) and the code
// selection dialog's control (107 + code; UTF-8 and CP949 110 + code).
#include "platform/Types.h"

enum HangulCode : int16 {
    CodeSangyong = 1,  // Johab, the internal code
    CodeSamsung = 2,   // 5-bit-field code
    CodeGeumseong = 3, // 5-bit-field code
    CodeDokkaebi = 4,  // 5-bit-field code
    CodeKSJ = 5,       // 5-bit-field code
    CodeKSWansung = 6, // KS C 5601, two-byte Wansung
    Code7Bit = 7,      // 7-bit Wansung
};

inline constexpr int16 FirstHangulCode = CodeSangyong;
inline constexpr int16 LastHangulCode = Code7Bit;
inline constexpr int16 HangulCodeCount = 7;

constexpr bool IsHangulCode(int code) noexcept {
    return code >= FirstHangulCode && code <= LastHangulCode;
}

// Codes 1-5 share Johab's layout of three 5-bit fields.
constexpr bool IsFieldCode(int code) noexcept {
    return code >= CodeSangyong && code <= CodeKSJ;
}

// Read-code menu command and code-dialog control of a code.
constexpr int ReadCodeCommand(int code) noexcept {
    return 400 + code;
}
// Codes 8 and 9 (TextCode.h) step over the no-conversion control and the
// group box (115 to 117).
constexpr int CodeDialogControl(int code) noexcept {
    return code <= Code7Bit ? 107 + code : 110 + code;
}
