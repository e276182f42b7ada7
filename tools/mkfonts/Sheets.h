#pragma once
// The sample sheets of every Hangul font file built into a folder.
#include <filesystem>

// For each Hangul file in dataDir writes <FILE>.png (a short sample: its menu
// label, a few sentences and every special glyph, at twice the size) and <FILE>-all.png (every
// KS C 5601 syllable and every special glyph) into outDir.
void WriteSheets(const std::filesystem::path& dataDir, const std::filesystem::path& outDir);
