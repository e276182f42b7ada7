/*
 * Builds the status line from the buffer's fields; the line number is shown from 1, and special
 * mode hides the mark for unsaved changes.
 */
#include "shell/StatusText.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/EditBuffer.h"

std::string FormatStatusText(const TEditBuffer& buffer) {
    const char* mark = buffer.insertMode != 0 ? ">>" : "^^";
    const char flag = buffer.specialMode != 0 ? '@' : (buffer.modified != 0 ? '*' : ' ');
    // Widest: 2 + 2 + 6 + 3 + 6 + 2 + 1 characters, with room to spare.
    std::array<char, 48> text{};
    // In insert mode, curLine 11, leftCol 0, caretCol 5 and unsaved changes give ">>  0012 : 005
    // *".
    const int n = std::snprintf(text.data(), text.size(), "%s  %4.4d : %-3.3d  %c", mark,
                                buffer.curLine + 1, buffer.leftCol + buffer.caretCol, flag);
    return std::string(text.data(), static_cast<std::size_t>(std::max(n, 0)));
}
