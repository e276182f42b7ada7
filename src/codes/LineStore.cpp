/*
 * Expands a source line into a line block and releases a table's blocks; the copy counts output
 * columns and source bytes separately, because a tab widens.
 */
#include "codes/LineStore.h"

#include "codes/Johab.h"
#include "platform/Memory.h"

int ExpandTabsCopyLength(BYTE* destination, const BYTE* source) {
    int column = 0;
    int i = 0;
    while (source[i] != 0 && column < LineColumnLimit) {
        const BYTE b = source[i];
        if (b == '\t') {
            // Writes before testing, so a tab at column 8 gives eight spaces, at column 13 three.
            do {
                destination[column++] = ' ';
            } while (column % TabWidth != 0);
            ++i;
        } else if (IsLeadByte(b) && source[i + 1] != 0) {
            // The second byte goes with its first, whatever its value.
            destination[column++] = b;
            destination[column++] = source[i + 1];
            i += 2;
        } else {
            // A first byte right before the terminator also lands here; taking two bytes would
            // carry i past the zero.
            destination[column++] = b;
            ++i;
        }
    }
    destination[column] = 0;
    return i;
}

void ExpandTabsCopy(BYTE* destination, const BYTE* source) {
    ExpandTabsCopyLength(destination, source);
}

void FreeLinesFrom(LineTable& lines, int n) {
    // A negative n empties the whole table; 5000 or more does nothing.
    for (int i = n < 0 ? 0 : n; i < MaxLines; ++i) {
        if (lines[i] != 0) {
            GlobalFree(lines[i]);
            // Zeroed so that a later call cannot free the handle twice.
            lines[i] = 0;
        }
    }
}
