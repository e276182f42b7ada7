/*
 * Keeps a syllable being composed in the buffer's ime fields and on screen, apart from the line's
 * text, until a commit writes its two bytes at curCol. CommitSyllable makes that change, and
 * CommitAndStepOver adds the cursor movement. Backspace leaves the text alone and steps back
 * through imeStateHist and imeSylHist, which must be filled as keys arrive.
 */
#include "engine/Composition.h"

#include <array>

#include "codes/LineStore.h"
#include "engine/ByteKind.h"
#include "engine/Drawing.h"

namespace {

void DrawAtCaret(TEditBuffer& buffer, HWND window, const BYTE* text, int cells) {
    DrawCellsAtRow(buffer, window, buffer.caretCol, text, cells);
}

void EndComposition(TEditBuffer& buffer) {
    buffer.imeState = 0;
    buffer.imeCur = FillSyllable;
    buffer.imeDone = FillSyllable;
    buffer.imeCount = 0;
}

} // namespace

int InComposition(const TEditBuffer& buffer) {
    return buffer.hangulMode != 0 && buffer.imeState != 0 ? 1 : 0;
}

void DrawSyllableAtCaret(TEditBuffer& buffer, HWND window, uint16 code) {
    const std::array<BYTE, 3> text = {HighByte(code), LowByte(code), 0};
    DrawAtCaret(buffer, window, text.data(), 2);
}

int CommitSyllable(TEditBuffer& buffer, HWND window) {
    if (InComposition(buffer) == 0) {
        return 0;
    }
    BYTE* const text = buffer.curText;
    const int col = buffer.curCol;
    // The syllable and the terminator behind it must fit in the line block.
    if (text == nullptr || col < 0 || col + 2 >= LineBlockSize) {
        // The syllable is dropped here, and the 0 keeps CommitAndStepOver from moving the cursor.
        EndComposition(buffer);
        return 0;
    }
    ReportLineChange(buffer, buffer.curLine);
    // A line too short for both cells grows first: with col 10 and curLen 11, curLen becomes 12
    // and the zero goes to text[12].
    if (buffer.curLen - col < 2) {
        buffer.curLen = static_cast<int16>(col + 2);
        text[buffer.curLen] = 0;
    }
    // Tested before the syllable is stored, because its first byte at col would turn col + 1 into
    // a second byte.
    if (buffer.insertMode == 0 && col < buffer.curLen && ByteKind(text, col + 1) == KindFirst) {
        // The two-byte character that starts in the syllable's second cell
        // would be cut in half: it goes, with the cell it leaves.
        for (int i = col; i <= col + 2 && i < buffer.curLen; ++i) {
            text[i] = ' ';
        }
        if (buffer.caretCol >= 0 && buffer.caretCol < buffer.winCols) {
            static constexpr std::array<BYTE, 4> blanks = {' ', ' ', ' ', 0};
            DrawAtCaret(buffer, window, blanks.data(), 3);
        }
    }
    text[col] = HighByte(buffer.imeCur);
    text[col + 1] = LowByte(buffer.imeCur);
    EndComposition(buffer);
    buffer.modified = 1;
    return 1;
}

void BackspaceInComposition(TEditBuffer& buffer, HWND window) {
    const int left = buffer.imeCount - 1;
    // With imeCount 3, left is 2 and entry 1 is restored; with no key left, or a count beyond the
    // history, the whole composition is dropped.
    if (left <= 0 || left > ImeHistorySize) {
        buffer.imeState = 0;
        buffer.imeCur = FillSyllable;
        buffer.imeCount = 0;
    } else {
        buffer.imeCount = static_cast<int16>(left);
        buffer.imeState = buffer.imeStateHist[left - 1];
        buffer.imeCur = buffer.imeSylHist[left - 1];
    }
    DrawSyllableAtCaret(buffer, window, buffer.imeCur);
}

int CommitAndStepOver(TEditBuffer& buffer, HWND window) {
    if (CommitSyllable(buffer, window) == 0) {
        return 0;
    }
    // curCol is still on the syllable's first byte, so without this step the next character would
    // land before or over it.
    buffer.curCol = static_cast<int16>(buffer.curCol + 2);
    buffer.caretCol = static_cast<int16>(buffer.caretCol + 2);
    return 1;
}
