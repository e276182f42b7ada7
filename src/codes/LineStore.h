#pragma once
// The line store of a document: a table of 5000 handles of 150-byte movable
// line blocks. The edit buffer holds one table; loading and saving fill and
// read it. Lines move by moving handles, never by copying text.
#include <array>

#include "platform/Types.h"

inline constexpr int MaxLines = 5000;
inline constexpr int LineBlockSize = 150;

using LineTable = std::array<HGLOBAL, MaxLines>;

// Copies one line into a line block: tabs become spaces up to the next
// multiple of 8; stops at the end of source or once 140 columns are written
// (tested before each source byte); zero-terminated. Text is Johab bytes.
void ExpandTabsCopy(BYTE* destination, const BYTE* source);

// Releases the block of every slot from n to 4999 that holds one and empties it.
void FreeLinesFrom(LineTable& lines, int n);
