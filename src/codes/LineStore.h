#pragma once
// The line store of a document: a table of 5000 handles of 150-byte movable
// line blocks. The edit buffer holds one table; loading and saving fill and
// read it. Lines move by moving handles, never by copying text.
#include <array>

#include "platform/Types.h"

inline constexpr int MaxLines = 5000;
inline constexpr int LineBlockSize = 150;

using LineTable = std::array<HGLOBAL, MaxLines>;

inline constexpr int LineColumnLimit = 140;
inline constexpr int TabWidth = 8;

// Copies one line into a line block: tabs become spaces up to the next
// multiple of 8; stops at the end of source or once 140 columns are written
// (tested before each source byte); zero-terminated. Text is Johab bytes.
// A two-byte character is copied whole even where it reaches past column
// 140 (then the line holds 141 bytes), so lines always hold whole characters;
// the longest copy is 144 columns (a tab at column 139) plus the terminator.
void ExpandTabsCopy(BYTE* destination, const BYTE* source);

// The same, returning how many source bytes were copied (less than the
// source's length when the line was cut).
int ExpandTabsCopyLength(BYTE* destination, const BYTE* source);

// Releases the block of every slot from n to 4999 that holds one and empties it.
void FreeLinesFrom(LineTable& lines, int n);
