/*
 * Replays the line from byte 0, carrying only the previous byte's kind, so a call costs time in
 * proportion to i.
 */
#include "engine/ByteKind.h"

#include "codes/Johab.h"

int ByteKind(const BYTE* text, int i) {
    if (text == nullptr) {
        return KindSingle; // a line without a block is the empty line
    }
    if (i < 0) {
        i = 0;
    }
    int before = KindSingle;
    for (int j = 0;; ++j) {
        const BYTE b = text[j];
        const int kind =
            before == KindFirst ? KindSecond : (IsLeadByte(b) ? KindFirst : KindSingle);
        if (j == i) {
            return kind;
        }
        // Tested after the index check: a terminator directly behind a first byte still reports
        // KindSecond.
        if (b == 0) {
            return KindSingle;
        }
        before = kind;
    }
}
