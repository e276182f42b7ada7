/*
 * Walks the document's lines to count what a save in another code would lose, and names the codes
 * for the messages about it.
 */
#include "editor/UnconvertibleChars.h"

#include <array>

#include "codes/CodeConversion.h"
#include "codes/Johab.h"
#include "platform/Memory.h"

int CountUnconvertible(const LineTable& lines, int16 lineCount, int16 to) {
    if (to == CodeSangyong || !IsHangulCode(to)) {
        return 0;
    }
    int count = 0;
    for (int n = 0; n < lineCount && n < MaxLines && lines[n] != 0; ++n) {
        const auto* text = static_cast<const BYTE*>(GlobalLock(lines[n]));
        if (text == nullptr) {
            continue;
        }
        // The walk of the line conversion: characters begin in the first
        // ConvertedSourceLimit bytes only.
        for (int i = 0; i < ConvertedSourceLimit && i < LineBlockSize - 1 && text[i] != 0;) {
            const BYTE next = text[i + 1];
            // A lead byte right before the ending zero has no second byte, so it is passed over as
            // a single character.
            if (!BeginsTwoByteChar(CodeSangyong, text[i], next) || next == 0) {
                ++i;
                continue;
            }
            // A result of 0 means that the code has no equivalent for this character.
            if (ConvertCode(CodeSangyong, to, JohabValue(text[i], next)) == 0) {
                ++count;
            }
            i += 2;
        }
        GlobalUnlock(lines[n]);
    }
    return count;
}

const char* CodeLatinName(int code) {
    // The code number is the index, so the order must stay: 6 gives KS Wansung, 8 or -1 gives
    // "unknown code".
    static constexpr std::array<const char*, 8> names = {
        "no code",     "Sangyong Johab", "Samsung Johab", "Geumseong Johab",
        "Dokkaebi II", "KSJ Johab",      "KS Wansung",    "7-bit Wansung",
    };
    return code >= 0 && code < static_cast<int>(names.size())
               ? names[static_cast<std::size_t>(code)]
               : "unknown code";
}
