#pragma once
// The three font files hanrender draws with, loaded as the editor loads them
// (the first bytes of each file; a missing or short file told in the editor's
// words), with what a command line can add: a warning for a file whose size is
// not that of its kind, and where a bare name was looked for.
#include <string>

#include "glyphs/FontSet.h"

struct RenderOptions;

// 1 when all three loaded.
bool LoadRenderFonts(TFontSet& fontSet, const RenderOptions& options);

// The warning for a font file of `size` bytes read as the font of `kind`
// ("Latin", "Hangul", "special") that should have `expected`; empty when the
// size is right.
std::string FontSizeWarning(const std::string& path, long long size, const char* kind,
                            int expected);
