#include "SourceFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "KsCode.h"
#include "StrokeThinning.h"

MissingSource::MissingSource(const FontSource& source)
    : std::runtime_error(std::string(source.path) +
                         ": no such source font; install the Debian package " +
                         std::string(source.package)) {}

struct SourceFont::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Impl() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

// Ink pixels of one glyph, relative to the pen origin on the baseline (y down).
struct SourceFont::Ink {
    int left = 0;
    int top = 0; // row of the first bitmap row relative to the baseline
    int width = 0;
    int rows = 0;
    std::vector<bool> pixels;
    bool At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

SourceFont::SourceFont(const FontSource& source)
    : source_(source), impl_(std::make_unique<Impl>()) {
    const std::string path(source.path);
    if (!std::filesystem::exists(path)) {
        throw MissingSource(source);
    }
    if (FT_Init_FreeType(&impl_->library) != 0 ||
        FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0) {
        throw std::runtime_error(path + ": FreeType cannot read it");
    }
    FT_Face face = impl_->face;
    if (face->num_fixed_sizes > 0 && !FT_IS_SCALABLE(face)) {
        FT_Select_Size(face, 0);
        baselineY_ = static_cast<int>(face->size->metrics.ascender >> 6);
        if (source.ksIndexed) {
            if (face->num_charmaps > 0) {
                FT_Set_Charmap(face, face->charmaps[0]);
            }
        } else {
            FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        }
    } else {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(source.pixelSize));
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        if (source_.shiftRight != 0 || source_.shiftUp != 0) {
            FT_Vector shift{source_.shiftRight, source_.shiftUp};
            FT_Set_Transform(face, nullptr, &shift);
        }
        baselineY_ = static_cast<int>(std::lround(source.pixelSize * 0.88));
    }
}

SourceFont::~SourceFont() = default;

bool SourceFont::IsOutline() const {
    return FT_IS_SCALABLE(impl_->face);
}

namespace {

// Whether grey pixel (x, y) of b, from grey level `from`, is the darkest
// across a thin stroke, across the rows or across the columns: a stroke of
// the outline thinner than a pixel that lies over two rows keeps the darker
// one (ties the upper or left one) when the cut alone would drop both.
bool OnRidge(const FT_Bitmap& b, int x, int y, int from) {
    const int w = static_cast<int>(b.width);
    const int h = static_cast<int>(b.rows);
    const auto at = [&](int px, int py) {
        return px < 0 || py < 0 || px >= w || py >= h ? 0 : int{b.buffer[py * b.pitch + px]};
    };
    const int g = at(x, y);
    if (from <= 0 || g < from) {
        return false;
    }
    return (g >= at(x, y - 1) && g > at(x, y + 1)) || (g >= at(x - 1, y) && g > at(x + 1, y));
}

} // namespace

std::optional<SourceFont::Ink> SourceFont::Render(char32_t c) const {
    FT_Face face = impl_->face;
    FT_ULong code = c;
    if (source_.ksIndexed) {
        const auto ks = KsCodeOf(c);
        if (!ks) {
            return std::nullopt;
        }
        code = *ks & 0x7F7F;
    }
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) {
        return std::nullopt;
    }
    // Outline faces unhinted (grid fitting moves a jamo differently in each
    // syllable) and cut at the grey threshold; bitmap faces as drawn.
    const bool outline = IsOutline();
    const bool grey = outline && source_.threshold > 0;
    if (FT_Load_Glyph(face, index, grey ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_MONO) != 0 ||
        FT_Render_Glyph(face->glyph, grey ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) {
        return std::nullopt;
    }
    const FT_Bitmap& b = face->glyph->bitmap;
    Ink ink;
    ink.width = static_cast<int>(b.width);
    ink.rows = static_cast<int>(b.rows);
    ink.pixels.resize(static_cast<std::size_t>(ink.width * ink.rows));
    // A thinned cut decides each pixel from its neighbours' grey too.
    const bool thin = grey && source_.thinBelow > 0;
    if (thin) {
        std::vector<unsigned char> levels;
        levels.reserve(ink.pixels.size());
        for (int y = 0; y < ink.rows; ++y) {
            const unsigned char* row = b.buffer + y * b.pitch;
            levels.insert(levels.end(), row, row + ink.width);
        }
        ink.pixels = ThinStrokes(ink.width, ink.rows, levels, source_.threshold, source_.thinBelow);
    }
    for (int y = 0; !thin && y < ink.rows; ++y) {
        const unsigned char* row = b.buffer + y * b.pitch;
        for (int x = 0; x < ink.width; ++x) {
            ink.pixels[static_cast<std::size_t>(y * ink.width + x)] =
                grey ? row[x] >= source_.threshold || OnRidge(b, x, y, source_.ridgeThreshold)
                     : ((row[x / 8] >> (7 - x % 8)) & 1) != 0;
        }
    }
    ink.left = face->glyph->bitmap_left;
    ink.top = -face->glyph->bitmap_top;
    return ink;
}

std::optional<Cell> SourceFont::Glyph(char32_t c) const {
    const auto ink = Render(c);
    if (!ink) {
        return std::nullopt;
    }
    Cell cell{};
    for (int y = 0; y < ink->rows; ++y) {
        for (int x = 0; x < ink->width; ++x) {
            if (!ink->At(x, y)) {
                continue;
            }
            const int cx = originX_ + ink->left + x;
            const int cy = baselineY_ + ink->top + y;
            if (cx >= 0 && cx < CellSize && cy >= 0 && cy < CellSize) {
                SetInk(cell, cx, cy, true);
            }
        }
    }
    return cell;
}

void SourceFont::CentreOn(std::span<const char32_t> sample) {
    if (!IsOutline()) {
        return;
    }
    // Mean of the ink box centres, relative to the pen origin on the baseline.
    double sumX = 0;
    double sumY = 0;
    int n = 0;
    for (const char32_t c : sample) {
        const auto ink = Render(c);
        if (!ink) {
            continue;
        }
        int x0 = ink->width, x1 = -1, y0 = ink->rows, y1 = -1;
        for (int y = 0; y < ink->rows; ++y) {
            for (int x = 0; x < ink->width; ++x) {
                if (ink->At(x, y)) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        if (x1 < 0) {
            continue;
        }
        sumX += ink->left + (x0 + x1) / 2.0;
        sumY += ink->top + (y0 + y1) / 2.0;
        ++n;
    }
    if (n == 0) {
        return;
    }
    originX_ = static_cast<int>(std::lround(7.5 - sumX / n));
    baselineY_ = static_cast<int>(std::lround(7.5 - sumY / n));
}
