#pragma once
// Whole-file conversion of one two-byte character through Johab, the pivot:
// the editor's line conversion (CodeConversion.h) for every code, CP949
// besides, telling a pair that is no character from one that has no
// equivalent.
#include "platform/Types.h"

// Codes: 1-7 and CodeCP949 (TextCode.h).

// A two-byte character of `code` as Johab: a valid Hangul code, a
// special character or a KS symbol; 0 when the pair is no character of the code.
WORD DecodeToJohab(int code, WORD pair) noexcept;
// A Johab character in `code`; 0 when the code has no equivalent.
WORD EncodeFromJohab(int code, WORD johab) noexcept;

// Whether byte b, followed by next, begins a two-byte character of `code` in
// a file: a line end (LF, CR) is never a second byte, and in the KS codes
// neither is a byte that cannot follow a first byte there (the first byte
// alone is then no character, and the next is read on its own).
bool StartsPair(int code, BYTE b, BYTE next) noexcept;
