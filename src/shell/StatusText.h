#pragma once
// The tool bar's one-line status of a document: insert mark, cursor line
// and column, and a flag for special-character mode or unsaved changes.
#include <string>

struct TEditBuffer;

// "%s  %4.4d : %-3.3d  %c" filled from the buffer.
std::string FormatStatusText(const TEditBuffer& buffer);
