#pragma once
// Blocks of whole lines: deleting, copying and moving them within the
// document, and deleting the cursor line. Copies are prepared in scratch slots
// of the line table above the document and moved into place in one step, so
// a failure while preparing leaves the document untouched. A move copies
// nothing: it turns the table's entries in place.
#include "engine/EditBuffer.h"
#include "platform/Types.h"

// The last slot scratch lines may use is below this one.
inline constexpr int ScratchLimit = 4999;

// First scratch slot for a document of lineCount lines: above the upper half
// of the free table, so the document plus what is prepared stays below it.
[[nodiscard]] constexpr int16 ScratchStart(int lineCount) {
    return static_cast<int16>((lineCount + 5001) / 2 + 1);
}
[[nodiscard]] inline int16 ScratchStart(const TEditBuffer& buffer) {
    return ScratchStart(buffer.lineCount);
}

// A block is marked and holds a line. Joining or removing the lines of a
// marked block can leave it empty (blockFirst > blockLast), which the block
// commands treat as nothing marked.
[[nodiscard]] inline bool BlockMarked(const TEditBuffer& buffer) {
    return buffer.blockOn != 0 && buffer.blockFirst <= buffer.blockLast;
}

// Writes a syllable in composition into the cursor line and puts the cursor
// behind it, as the window does before a resize. The commands that move or
// remove lines run it first, so the syllable stays on the line it was typed on.
void FinishComposition(TEditBuffer& buffer, HWND window);

// Removes lines first..last (inclusive), keeps the cursor on its text (or on
// the line that takes the block's place) and unmarks the block.
void DeleteLines(TEditBuffer& buffer, HWND window, int16 first, int16 last);
// Moves count prepared lines from slots source.. into the document before
// line at (the cursor line); they become the marked block. Returns 1.
int InsertLinesAt(TEditBuffer& buffer, HWND window, int16 at, int16 source, int16 count);
// Shift+Del: removes the cursor line unless it is the document's last.
void DeleteCurrentLine(TEditBuffer& buffer, HWND window, int16 line);
// Copies the marked block's lines into fresh blocks from slot on (never
// reaching slot 4999); slot ends behind the last one filled. 0 after an
// allocation failure (reported), 1 otherwise.
int DuplicateBlockLines(TEditBuffer& buffer, int16& slot);

// The block commands; each does nothing without a marked block and repaints
// the window after a change.
void BlockDelete(TEditBuffer& buffer, HWND window);
void BlockCopy(TEditBuffer& buffer, HWND window);
// The block deleted and inserted again before the cursor line as the
// deletion left it, for a block of any length in a document of any length.
// Moving every line gains the empty line their deletion leaves (a beep,
// nothing changed, when the table is full).
void BlockMove(TEditBuffer& buffer, HWND window);
