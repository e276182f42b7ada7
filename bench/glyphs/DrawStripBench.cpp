// DrawStrip of an 80-cell editor row of mixed Hangul and Latin, onto a colour
// target as a window's client surface is, and onto a monochrome bitmap as the
// bitmap menus use it.
#include <benchmark/benchmark.h>

#include <vector>

#include "PatternFont.h"
#include "codes/JohabLiteral.h"
#include "glyphs/DrawStrip.h"
#include "platform/Gdi.h"

namespace {

// 80 bytes: Korean words with Latin between them, every character whole.
std::vector<BYTE> MixedRow() {
    constexpr auto words = Johab("한글 text 편집기 with 조합형 코드, 완성형 and 7bit; 달모 ");
    std::vector<BYTE> row;
    while (row.size() < 80) {
        for (BYTE b : words.bytes()) {
            row.push_back(b);
        }
    }
    // Cut on a character boundary at or before 80.
    std::size_t cut = 0;
    for (std::size_t i = 0; i < 80;) {
        const std::size_t length = row[i] >= 0x80 ? 2 : 1;
        if (i + length > 80) {
            break;
        }
        i += length;
        cut = i;
    }
    row.resize(cut);
    while (row.size() < 80) {
        row.push_back('.');
    }
    row.push_back(0);
    return row;
}

void DrawRows(benchmark::State& state, UINT bitsPerPixel) {
    TFontSet fontSet = PatternFontSet();
    const std::vector<BYTE> row = MixedRow();
    const HBITMAP target = CreateBitmap(640, 20, 1, bitsPerPixel, nullptr);
    const HDC dc = CreateCompatibleDC(0);
    const HGDIOBJ previous = SelectObject(dc, target);
    for (auto _ : state) {
        DrawStrip(fontSet, dc, 0, 0, row.data(), 80);
        benchmark::ClobberMemory();
    }
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(target);
}

void BM_DrawStripRow80Colour(benchmark::State& state) {
    DrawRows(state, 32);
}
BENCHMARK(BM_DrawStripRow80Colour);

void BM_DrawStripRow80Mono(benchmark::State& state) {
    DrawRows(state, 1);
}
BENCHMARK(BM_DrawStripRow80Mono);

} // namespace
