#pragma once
// One open document: its line table, cursor, view, modes, marked block and
// the state of the Hangul input automaton. A plain record; the engine's
// operations are free functions on it.
#include <array>

#include "codes/Johab.h"
#include "codes/LineStore.h"
#include "platform/Types.h"

struct TFontSet;
struct TEditBuffer;

// One step of a keyboard layout's automaton: 1 when a syllable was committed.
using ImeStepFn = int (*)(TEditBuffer& buffer, uint16 key);
// A layout's key table: entry c - 0x21 for the characters 0x21..0x7E.
using KeyTable = std::array<uint16, 94>;

inline constexpr int ImeHistorySize = 8;

// Who hears of every change to a document's text before it is made (the
// undo history). Each report describes one change and comes just before it:
// lines first .. first + removed - 1 are about to become `inserted` lines
// (removed = inserted = 1: one line's bytes change). A change to lines the
// document does not hold yet (the scratch slots) is not reported; moving
// prepared lines in is.
class LineChangeSink {
public:
    virtual void LinesChanging(const TEditBuffer& buffer, int first, int removed, int inserted) = 0;
    // The document goes away; the sink forgets it.
    virtual void BufferGone(const TEditBuffer& buffer) = 0;

protected:
    ~LineChangeSink() = default;
};

struct TEditBuffer {
    explicit TEditBuffer(TFontSet& fonts);
    ~TEditBuffer();
    TEditBuffer(const TEditBuffer&) = delete;
    TEditBuffer& operator=(const TEditBuffer&) = delete;

    TFontSet& fontSet;
    int16 lineCount = 0;
    int16 curLine = 0;
    int16 curCol = 0;
    int16 curLen = 0;
    LineTable lines{};
    BYTE* curText = nullptr;
    HBITMAP caretBitmap = 0;
    int16 setupDone = 0;
    int16 insertMode = 1;
    int16 modified = 0;
    int16 blockFirst = 0;
    int16 blockLast = 0;
    int16 blockOn = 0;
    int16 hangulMode = 1;
    int16 layout2 = 1;
    int16 specialMode = 0;
    int16 caretCol = 0;
    int16 caretRow = 0;
    int16 topLine = 0;
    int16 leftCol = 0;
    int16 indent = 0;
    int16 winCols = 0;
    int16 winRows = 0;
    int16 vScrollMax = 0;
    int16 hScrollMax = 0;
    int16 clientWidth = 0;
    int16 clientHeight = 0;
    int16 imeState = 0;
    uint16 imeDone = FillSyllable;
    uint16 imeCur = FillSyllable;
    std::array<uint16, ImeHistorySize> imeSylHist{};
    std::array<int16, ImeHistorySize> imeStateHist{};
    std::array<uint16, ImeHistorySize> imeKeyHist{};
    int16 imeCount = 0;
    ImeStepFn imeStep = nullptr;
    const KeyTable* keyTable = nullptr;
    const KeyTable* keyTableShift = nullptr;
    // Told of every change to the text (not owned, nullptr for none);
    // hearing of changes is no change of the document.
    mutable LineChangeSink* changeSink = nullptr;
};

// What every writer of line text reports just before it writes: line n's
// bytes change (ReportLineChange), or lines first .. first + removed - 1
// become `inserted` lines (ReportLinesReplaced).
inline void ReportLinesReplaced(const TEditBuffer& buffer, int first, int removed, int inserted) {
    if (buffer.changeSink != nullptr) {
        buffer.changeSink->LinesChanging(buffer, first, removed, inserted);
    }
}
inline void ReportLineChange(const TEditBuffer& buffer, int n) {
    ReportLinesReplaced(buffer, n, 1, 1);
}

// The start values of a document's cursor, view, modes, block marks and
// automaton. The table, lineCount, curLen and modified stay as they are.
void Reset(TEditBuffer& buffer);

// The owning window's setup of a new document: slot 0 gets its block, the
// start values are set, the first line is made current and empty, and the
// layout for new windows is selected. 0 when the first block could not be had
// (reported; the slot stays empty and the next use of the line allocates it).
int SetupNewDocument(TEditBuffer& buffer, int16 layout2);

// Points curText at the block of slot n, first giving an empty slot a new
// empty line. On an allocation failure it reports "Out of Memory" and leaves
// curText as it was. Neither curLine nor curLen changes: the caller sets them.
void MakeLineCurrent(TEditBuffer& buffer, int n);

// Makes line n the cursor line: curLine, curText (MakeLineCurrent) and
// curLen. n is held inside the document, so the cursor never stands on a slot
// behind it. curCol, the caret and the view are the caller's.
void MakeCursorLine(TEditBuffer& buffer, int n);

// Releases the line blocks of slots n to 4999 and empties those slots.
void FreeLinesFrom(TEditBuffer& buffer, int n);

// Removes line n, moving the lines after it up one slot and the block marks
// with them. Refuses (0, nothing changed) for the last line and beyond.
int RemoveLine(TEditBuffer& buffer, int n);

// "Out of Memory", system-modal with the hand icon, on the focused window.
void ShowOutOfMemory();

// A new 150-byte movable line block holding the empty line; 0 when memory is
// short (nothing is reported: the caller does).
HGLOBAL NewLineBlock();

// The text of slot n (its block locked for the moment the address is taken),
// nullptr for an empty slot or an index outside the table.
BYTE* LineText(const TEditBuffer& buffer, int n);

// Bytes before the terminating zero, never more than a line block holds.
// A line without a block (nullptr) is the empty line.
int16 LineLength(const BYTE* text);
