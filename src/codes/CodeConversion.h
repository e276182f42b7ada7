#pragma once
// Conversion of lines and two-byte characters between the seven HangulCodes.
// Johab (code 1) is the pivot: codes 6 and 7 always pass through it. Codes are
// (first byte * 256) + second byte; 0 means "no equivalent". KS X 1001 (code
// 6) is read and written whole: besides its syllables and jamo, its symbols
// and Hanja at their places in Johab's symbol region, as the C library's JOHAB
// has them; a special character is written as the KS symbol it shows.
#include "codes/HangulCode.h"
#include "platform/Types.h"

// A converted line never needs more than this, terminator included.
inline constexpr int ConvertedLineSize = 148;
// Characters may begin at source bytes 0 to 145 only.
inline constexpr int ConvertedSourceLimit = 146;

// Converts one zero-terminated line from code `from` to code `to` into
// destination (ConvertedLineSize bytes). One-byte characters are copied, every
// two-byte character gives exactly two bytes (two spaces when it has no
// equivalent). Returns 1, or 0 without writing anything when from == to.
// `consumed`, when given, gets the number of source bytes converted (less than
// the line's length when it was longer than the walk takes); `unconverted`
// the number of characters written as spaces.
int ConvertLine(const BYTE* source, BYTE* destination, int16 from, int16 to,
                int* consumed = nullptr, int* unconverted = nullptr);

// Whether a byte can be either byte of a KS X 1001 code.
constexpr bool IsKSByte(BYTE b) noexcept {
    return b >= 0xA1 && b <= 0xFE;
}

// Whether byte b (followed by next) begins a two-byte character of `code`.
bool BeginsTwoByteChar(int16 code, BYTE b, BYTE next) noexcept;
// Whether two bytes are a character of the 7-bit code: a second byte outside
// its first byte's run (below 0x21, 0x22, 0x7F and up, past the table) is not.
bool IsSevenBitPair(BYTE first, BYTE second) noexcept;

// One two-byte character from `from` to `to`; 0 when it has no equivalent.
WORD ConvertCode(int16 from, int16 to, WORD code) noexcept;

// The steps of ConvertCode.
WORD ConvertJohabFamily(int16 from, int16 to, WORD code) noexcept;
WORD JohabToKS(WORD code) noexcept;
WORD KSToJohab(WORD code) noexcept;
WORD JohabTo7Bit(WORD code) noexcept;
WORD SevenBitToJohab(WORD code) noexcept;

// Entry of a code in the KS syllable table or the 7-bit table, -1 when absent.
int FindKSSyllable(WORD johab) noexcept;
int FindSevenBitSyllable(WORD johab) noexcept;
int FindKSJamo(WORD johab) noexcept;
