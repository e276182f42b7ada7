// Replacing found text in place in the line blocks.
#include "engine/Replace.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Block.h"
#include "engine/Caret.h"
#include "engine/Scroll.h"
#include "platform/Platform.h"

namespace {

// An empty replacement is accepted and makes the command delete its matches; the pattern gets no
// such exception. On failure both commands return their default result before touching the
// document or the composition.
bool ValidReplacement(std::string_view pattern, std::string_view replacement) {
    return IsWholeText(pattern) && (replacement.empty() || IsWholeText(replacement));
}

void Repaint(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    // Paints at once instead of leaving the invalidated window to a later WM_PAINT.
    UpdateWindow(window);
}

} // namespace

int ReplaceAt(TEditBuffer& buffer, int line, int col, std::string_view pattern,
              std::string_view replacement) {
    BYTE* text = LineText(buffer, line);
    const int length = LineLength(text);
    const int grown =
        length - static_cast<int>(pattern.size()) + static_cast<int>(replacement.size());
    // A match running past the line's end is refused as well, since the unsigned tail length below
    // would wrap around.
    if (text == nullptr || grown > ReplaceLimit ||
        col + static_cast<int>(pattern.size()) > length) {
        return 0;
    }
    // Reported while the old bytes are still in place, because the undo history copies the line as
    // it stands at the report.
    ReportLineChange(buffer, line);
    const std::size_t tail = static_cast<std::size_t>(length - col) - pattern.size();
    // The tail moves first, or a longer replacement would overwrite it. With length 10, col 3, a
    // pattern of 4 and a replacement of 6, the 3 bytes at 7 go to 9 and the terminator lands at
    // 12.
    std::memmove(text + col + replacement.size(), text + col + pattern.size(), tail);
    std::memcpy(text + col, replacement.data(), replacement.size());
    text[grown] = 0;
    if (line == buffer.curLine) {
        buffer.curLen = static_cast<int16>(grown);
    }
    buffer.modified = 1;
    return 1;
}

ReplaceStep ReplaceAndFindNext(TEditBuffer& buffer, HWND window, std::string_view pattern,
                               std::string_view replacement, const FindOptions& options) {
    ReplaceStep step;
    if (!ValidReplacement(pattern, replacement)) {
        return step;
    }
    FinishComposition(buffer, window);
    FindOptions next = options;
    next.skipCurrent = false;
    const std::string searched = SearchPattern(pattern, options);
    // The two columns differ when the caret stands in free space right of the line's end; then
    // nothing is replaced and only the search runs.
    if (buffer.leftCol + buffer.caretCol == buffer.curCol &&
        MatchesAt(LineBytes(buffer, buffer.curLine), buffer.curCol, searched, options)) {
        if (ReplaceAt(buffer, buffer.curLine, buffer.curCol, searched, replacement) != 0) {
            step.replaced = true;
            if (!options.backward) {
                buffer.curCol = static_cast<int16>(buffer.curCol + replacement.size());
                buffer.caretCol = static_cast<int16>(buffer.curCol - buffer.leftCol);
            }
            Repaint(window);
            PlaceCaret(buffer, window);
        } else {
            MessageBeep(0);
            // The refused match is still at the cursor, so the search must pass over it or it
            // would find the same one again.
            next.skipCurrent = true;
        }
    }
    step.next = FindText(buffer, window, pattern, next);
    return step;
}

ReplaceCount ReplaceAll(TEditBuffer& buffer, HWND window, std::string_view pattern,
                        std::string_view replacement, bool ignoreCase) {
    FindOptions options;
    options.ignoreCase = ignoreCase;
    return ReplaceAll(buffer, window, pattern, replacement, options);
}

ReplaceCount ReplaceAll(TEditBuffer& buffer, HWND window, std::string_view pattern,
                        std::string_view replacement, const FindOptions& options) {
    ReplaceCount count;
    if (!ValidReplacement(pattern, replacement)) {
        return count;
    }
    FinishComposition(buffer, window);
    const std::string searched = SearchPattern(pattern, options);
    // From here the view points into searched, whose length may differ from the pattern given, so
    // searched has to outlive the loop.
    pattern = searched;
    for (int n = 0; n < buffer.lineCount; ++n) {
        const BYTE* text = LineText(buffer, n);
        std::string_view line(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(LineLength(text)));
        std::size_t i = 0;
        while (i + pattern.size() <= line.size()) {
            if (!MatchesAt(line, static_cast<int>(i), pattern, options)) {
                // A byte of 0x80 or more starts a two-byte character; stepping over both keeps a
                // match from starting on a second byte.
                i += static_cast<unsigned char>(line[i]) >= 0x80 ? 2 : 1;
                continue;
            }
            if (ReplaceAt(buffer, n, static_cast<int>(i), pattern, replacement) != 0) {
                ++count.replaced;
                // Continuing behind the replacement also ends the loop when the replacement
                // contains the pattern: "a" to "aa" turns "aba" into "aabaa" and stops.
                i += replacement.size();
                // ReplaceAt edits the block in place, so the data pointer stays good and only the
                // length needs correcting.
                line = {line.data(), line.size() - pattern.size() + replacement.size()};
            } else {
                ++count.skipped;
                i += pattern.size();
            }
        }
    }
    if (count.replaced > 0) {
        // The cursor line may have changed length, so its data is taken afresh before the cursor
        // column is derived again from the caret.
        MakeCursorLine(buffer, buffer.curLine);
        SyncColumnToCaret(buffer, window);
        Repaint(window);
        PlaceCaret(buffer, window);
    }
    return count;
}
