#include "RenderText.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "MonoPng.h"
#include "RenderOptions.h"
#include "StderrModalService.h"
#include "TextLines.h"
#include "glyphs/DrawStrip.h"
#include "glyphs/FontSet.h"
#include "platform/Gdi.h"

namespace {

constexpr int RowHeight = 20; // a 16-pixel strip and 4 pixels of background, as in the editor

void Complain(const std::string& message) {
    std::fprintf(stderr, "hanrender: %s\n", message.c_str());
}

// A monochrome bitmap one strip high in a memory context; DrawStrip draws
// into it and its rows are read back (1 white, 0 black: a PNG row as it is).
class StripCanvas {
public:
    explicit StripCanvas(int columns)
        : columns_(columns), stride_((columns + 1) / 2 * 2),
          white_(static_cast<std::size_t>(stride_) * StripHeight, 0xFF),
          bits_(white_.size(), 0xFF) {
        bitmap_ = CreateBitmap(columns * CellWidth, StripHeight, 1, 1, white_.data());
        dc_ = CreateCompatibleDC(0);
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~StripCanvas() {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    StripCanvas(const StripCanvas&) = delete;
    StripCanvas& operator=(const StripCanvas&) = delete;

    bool Ready() const { return bitmap_ != 0 && dc_ != 0; }

    void Draw(TFontSet& fontSet, std::span<const BYTE> text, bool inverse) {
        SetBitmapBits(bitmap_, static_cast<DWORD>(white_.size()), white_.data());
        std::array<BYTE, MaxStripCells + 2> line{};
        const std::size_t length = std::min(text.size(), static_cast<std::size_t>(MaxStripCells));
        std::copy_n(text.begin(), length, line.begin());
        // The switch is set for this one call and cleared right after.
        fontSet.inverse = inverse ? 1 : 0;
        DrawStrip(fontSet, dc_, 0, 0, line.data(), static_cast<int>(length));
        fontSet.inverse = 0;
        GetBitmapBits(bitmap_, static_cast<LONG>(bits_.size()), bits_.data());
    }

    std::span<const BYTE> Row(int r) const {
        return std::span<const BYTE>(bits_).subspan(static_cast<std::size_t>(r) * stride_,
                                                    static_cast<std::size_t>(columns_));
    }

private:
    int columns_;
    int stride_;
    std::vector<BYTE> white_;
    std::vector<BYTE> bits_;
    HBITMAP bitmap_ = 0;
    HDC dc_ = 0;
    HGDIOBJ previous_ = 0;
};

bool LoadRenderFonts(TFontSet& fontSet, const RenderOptions& options) {
    return LoadLatinFont(fontSet, options.latinFont.c_str()) != 0 &&
           LoadHangulFont(fontSet, options.hangulFont.c_str()) != 0 &&
           LoadSpecialFont(fontSet, options.specialFont.c_str()) != 0;
}

} // namespace

int RunHanrender(const std::vector<std::string>& args) {
    std::string error;
    const std::optional<RenderOptions> parsed = ParseRenderOptions(args, error);
    if (!parsed) {
        Complain(error);
        std::fputs(RenderUsage, stderr);
        std::fputs("hanrender --help tells more.\n", stderr);
        return 2;
    }
    const RenderOptions& options = *parsed;
    if (options.help) {
        std::fputs(RenderUsage, stdout);
        std::fputs(RenderHelp, stdout);
        return 0;
    }

    // The loaders tell of a missing or short font file in a message box.
    StderrModalService modal("hanrender");
    ScopedModalService scoped(modal);
    auto fontSet = std::make_unique<TFontSet>();
    if (!LoadRenderFonts(*fontSet, options)) {
        return 1;
    }

    LineList raw;
    // Bytes past the window's width never show: keep what can, plus the
    // character straddling the edge.
    if (!ReadDosLines(options.input, static_cast<std::size_t>(options.columns) + 2, raw, error)) {
        Complain(error);
        return 1;
    }
    const long long height = static_cast<long long>(raw.size()) * RowHeight;
    if (height > MaxPngSide) {
        Complain(options.input + ": too many lines for one picture");
        return 1;
    }

    StripCanvas canvas(options.columns);
    if (!canvas.Ready()) {
        Complain("cannot create the drawing bitmap");
        return 1;
    }
    MonoPngWriter png;
    if (!png.Open(options.output, options.columns * CellWidth, static_cast<int>(height), error)) {
        Complain(error);
        return 1;
    }
    const std::vector<BYTE> blankRow(static_cast<std::size_t>(options.columns), 0xFF);
    for (std::size_t n = 0; n < raw.size(); ++n) {
        const std::vector<BYTE> line = PrepareLine(raw[n], options.code, options.columns);
        canvas.Draw(*fontSet, line, options.inverse);
        for (int r = 0; r < RowHeight; ++r) {
            if (!png.WriteRow(r < StripHeight ? canvas.Row(r) : blankRow, error)) {
                Complain(error);
                return 1;
            }
        }
    }
    if (!png.Finish(error)) {
        Complain(error);
        return 1;
    }
    return 0;
}
