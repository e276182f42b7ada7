#pragma once
// Replacing found text: the match at the cursor then on to the next one, or
// every match of the document at once. A replacement that would make its line
// longer than typing may is left out and counted.
#include <string_view>

#include "engine/EditBuffer.h"
#include "engine/Find.h"
#include "platform/Types.h"

// A line grown by a replacement stays within what typing allows.
inline constexpr int ReplaceLimit = 144;

struct ReplaceCount {
    int replaced = 0;
    int skipped = 0; // matches whose line had no room for the replacement
};

// Replaces pattern by replacement at byte col of line, which must hold it. 0
// (nothing changed) when the line would grow past ReplaceLimit.
int ReplaceAt(TEditBuffer& buffer, int line, int col, std::string_view pattern,
              std::string_view replacement);

struct ReplaceStep {
    bool replaced = false; // the cursor stood on a match and it was replaced
    FindPlace next;        // the match found after it, shown
};

// When the cursor stands on a match, replaces it (a beep when its line has no
// room); then finds and shows the next match, forward from behind the
// replacement or backward from its start.
ReplaceStep ReplaceAndFindNext(TEditBuffer& buffer, HWND window, std::string_view pattern,
                               std::string_view replacement, const FindOptions& options);

// Replaces every match of the document, line by line, never looking into a
// replacement it made. The cursor keeps its line and column; repaints.
ReplaceCount ReplaceAll(TEditBuffer& buffer, HWND window, std::string_view pattern,
                        std::string_view replacement, bool ignoreCase);
// The same under all the find options (initials among them).
ReplaceCount ReplaceAll(TEditBuffer& buffer, HWND window, std::string_view pattern,
                        std::string_view replacement, const FindOptions& options);
