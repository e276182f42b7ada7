/*
 * Fills the glyph areas from files. The three required fonts share one reader, which writes
 * straight into the fixed arrays and tells the user about a failure; the symbol font is read into
 * a separate buffer and kept only when whole. LoadFonts chains the loads, and areas filled before
 * a failure keep their new contents.
 */
#include "glyphs/FontSet.h"

#include <span>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/ModalService.h"
#include "platform/Window.h"

namespace {

// Reads the first area.size() bytes of the file at path straight into area.
// A short read leaves what did arrive at the start of the area.
int LoadFontFile(std::span<BYTE> area, const char* path) {
    const HFILE file = _lopen(path, READ);
    if (file == HFILE_ERROR) {
        MessageBeep(0);
        MessageBox(GetFocus(), path, "Not Found!", MB_ICONHAND);
        return 0;
    }
    const UINT wanted = static_cast<UINT>(area.size());
    const UINT got = _lread(file, area.data(), wanted);
    // An error comes back as -1, which as a UINT is the largest value and would pass the length
    // test, so it is checked by itself.
    if (got == static_cast<UINT>(-1) || got < wanted) {
        MessageBeep(0);
        MessageBox(GetFocus(), path, "Reading Error!", MB_ICONEXCLAMATION);
        _lclose(file);
        return 0;
    }
    _lclose(file);
    return 1;
}

} // namespace

int LoadLatinFont(TFontSet& fontSet, const char* path) {
    return LoadFontFile(fontSet.latinGlyphs, path);
}

int LoadHangulFont(TFontSet& fontSet, const char* path) {
    return LoadFontFile(fontSet.hangulGlyphs, path);
}

int LoadSpecialFont(TFontSet& fontSet, const char* path) {
    return LoadFontFile(fontSet.specialGlyphs, path);
}

int LoadSymbolFont(TFontSet& fontSet, const char* path) {
    // Cleared before the open, so a failed reload leaves no glyphs of an earlier file behind.
    fontSet.symbolGlyphs.clear();
    const HFILE file = _lopen(path, READ);
    if (file == HFILE_ERROR) {
        return 0;
    }
    std::vector<BYTE> area(SymbolFontSize);
    const UINT got = _lread(file, area.data(), static_cast<UINT>(area.size()));
    _lclose(file);
    if (got != static_cast<UINT>(area.size())) {
        return 0;
    }
    fontSet.symbolGlyphs = std::move(area);
    return 1;
}

int LoadFonts(TFontSet& fontSet, const char* latinPath, const char* hangulPath) {
    if (LoadLatinFont(fontSet, latinPath) == 0 || LoadHangulFont(fontSet, hangulPath) == 0 ||
        LoadSpecialFont(fontSet, "SPECIAL.FNT") == 0) {
        return 0;
    }
    LoadSymbolFont(fontSet, SymbolFontFile);
    return 1;
}
