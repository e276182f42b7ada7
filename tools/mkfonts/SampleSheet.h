#pragma once
// Sample sheets: pictures of what a Hangul font file composes, written as
// monochrome PNG files for people to look at.
#include <span>
#include <string>
#include <vector>

#include "glyphs/FontSet.h"

// Draws each line of Johab text (one- and two-byte characters, as the editor
// draws them) with the font set, one 16-pixel row per line and a 2-pixel
// margin, each pixel drawn scale times as wide and high, and writes the
// picture to path. Throws on a write failure.
void WriteSheet(const TFontSet& fontSet, std::span<const std::vector<BYTE>> lines,
                const std::string& path, int scale = 1);
