#pragma once
// A free font of a Debian package read with FreeType, giving 16 x 16 cells of
// the characters it has: bitmap fonts at their own 16-pixel size, outline
// fonts rendered at a pixel size and cut at a grey threshold.
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Cell.h"

struct FontSource {
    std::string_view path;    // the font file as the package installs it
    std::string_view package; // the Debian package that provides it
    bool ksIndexed = false;   // a bitmap font indexed by KS C 5601 codes
    int pixelSize = 16;       // outline fonts: the size rendered at
    int threshold = 128;      // outline fonts: grey level (1-255) from which a pixel is ink;
                              // 0: FreeType's own hinted monochrome rendering
    int ridgeThreshold = 0;   // outline fonts, when above 0: a pixel from this grey level
                              // that is darker than its neighbours across a stroke is ink
                              // too, so a lighter cut keeps its thin strokes whole
    int thinBelow = 0;        // outline faces cut at a threshold: pixels lighter than this
                              // leave strokes drawn two pixels wide (StrokeThinning.h)
    long shiftRight = 0;      // outline faces: where the outline lies against the pixel
    long shiftUp = 0;         // grid, in 64ths of a pixel
};

// The face as a reader's screen draws it at 16 pixels: FreeType's hinted
// monochrome rendering of an outline face, a bitmap face as it is.
constexpr FontSource ScreenRendering(FontSource source) {
    source.threshold = 0;
    source.thinBelow = 0;
    source.shiftRight = 0;
    source.shiftUp = 0;
    return source;
}

// A source font file that is not there: the build must stop rather than ship
// a partial set, so the message names the file and the package to install.
class MissingSource : public std::runtime_error {
public:
    explicit MissingSource(const FontSource& source);
};

class SourceFont {
public:
    explicit SourceFont(const FontSource& source);
    ~SourceFont();
    SourceFont(const SourceFont&) = delete;
    SourceFont& operator=(const SourceFont&) = delete;

    // The cell of c, or nothing when the font lacks it.
    std::optional<Cell> Glyph(char32_t c) const;

    // Places outline glyphs so that the ink of the given characters is on
    // average centred in the cell. Bitmap fonts keep their own placement.
    void CentreOn(std::span<const char32_t> sample);

    // Places the glyphs where other places them: the same face cut at
    // another level then lines up with it.
    void PlaceLike(const SourceFont& other) {
        originX_ = other.originX_;
        baselineY_ = other.baselineY_;
    }

    bool IsOutline() const;
    const FontSource& Source() const { return source_; }

private:
    struct Impl;
    struct Ink;
    std::optional<Ink> Render(char32_t c) const;

    FontSource source_;
    std::unique_ptr<Impl> impl_;
    int originX_ = 0;   // cell column of the pen origin
    int baselineY_ = 0; // cell row of the baseline
};
