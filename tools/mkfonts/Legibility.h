#pragma once
// Pictures for the legibility report (legibility-report): a text drawn with
// each built Hangul file and with its source face as a screen draws it at 16
// pixels, laid out alike, for an OCR engine to read back.
#include <filesystem>

// Draws the UTF-8 text file with each Hangul file of dataDir into
// outDir/<file>.png and with its source face into outDir/<file>-source.png;
// Latin letters in both from ENGLISH.FNT. Throws when a file is missing.
void WriteLegibilityPictures(const std::filesystem::path& dataDir,
                             const std::filesystem::path& textFile,
                             const std::filesystem::path& outDir);

// The 20 nearest pairs of syllables of each Hangul file of dataDir (as
// mkfonts --report finds them), drawn with the file and, below, with its
// source face as a screen draws it, into outDir/<file>-lookalikes.png.
void WriteLookAlikeSheets(const std::filesystem::path& dataDir,
                          const std::filesystem::path& outDir);
