#pragma once
// What a byte of a line is, found by walking the line from its start, since a
// second byte of a two-byte character may have any value.
#include "platform/Types.h"

inline constexpr int KindSingle = 0; // a one-byte character
inline constexpr int KindFirst = 1;  // the first byte of a two-byte character
inline constexpr int KindSecond = 2; // its second byte

// The kind of byte i of a zero-terminated line (for i below 0, of byte 0).
// The walk never reads past the terminating zero: a position beyond it is
// not text and counts as a one-byte character, as does every byte of a line
// without a block (nullptr).
int ByteKind(const BYTE* text, int i);
