#pragma once
// Typed characters becoming changes of the document, and the line-editing
// primitives they, the Delete key and the block commands stand on.
#include "engine/EditBuffer.h"
#include "platform/Types.h"

// The longest line a typed character may still grow, and the last caret
// column where one may be typed.
inline constexpr int TypingLimit = 144;
// A line this long or longer takes no tab.
inline constexpr int TabLimit = 134;
// Joining two lines stops here (a two-byte character at the cut is kept whole).
inline constexpr int JoinLimit = 144;
// Indentation and the blank-line caret column Enter carries over.
inline constexpr int IndentLimit = 140;

// One typed character, after the key mapping of the current layout. A cursor
// line still without its block gets one first; without memory the key is
// dropped after the report.
void CharEntry(TEditBuffer& buffer, HWND window, uint16 ch);

// Applies one code: the Hangul/English toggle 0x100, Enter, Backspace, Tab,
// a one-byte character (below 0x8000) or a two-byte one (high byte first).
void InsertCode(TEditBuffer& buffer, HWND window, uint16 code);

// Puts one character at the cursor, inserting or overwriting. 0 (nothing
// changed) only when the line block could not hold it, which the room check
// of typed characters keeps from happening.
int InsertByte(TEditBuffer& buffer, HWND window, BYTE ch);
int InsertPair(TEditBuffer& buffer, HWND window, uint16 code);

// Backspace outside a composition.
void BackspaceKey(TEditBuffer& buffer, HWND window);

// Deletes the character at the cursor, or joins the next line at the line's end.
void DeleteChar(TEditBuffer& buffer, HWND window);

// Appends the next line (as much as fits) to the cursor line, the cursor being
// at its end. 1 when the document changed.
int JoinNextLine(TEditBuffer& buffer);

// Enter. 0 when it was refused (a full line table, or no memory for the new
// line, reported), the document as it was; 1 otherwise.
int NewLine(TEditBuffer& buffer, HWND window);

// Sets indent from the leading spaces of text.
void MeasureIndent(TEditBuffer& buffer, const BYTE* text);

// Tab: the number of columns the caret is to move.
int InsertTab(TEditBuffer& buffer, HWND window);

// Reserves the two cells of a syllable begun inside a line in insert mode.
void OpenSyllableGap(TEditBuffer& buffer, HWND window);

// 1 when a character may be entered (scrolling the view when the caret nears
// its right edge), 0 after a beep when the line has no room.
int CheckRoom(TEditBuffer& buffer, HWND window);

// Fills the free space between the line's end and the caret with spaces.
void PadToCaret(TEditBuffer& buffer);
