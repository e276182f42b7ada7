// How fast the drawing calls an editor repaint leans on are.
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// An editor-sized client: 80 columns of 8 pixels, 25 rows of 20.
class Client : public TWindow {
public:
    Client() : TWindow(nullptr, "bench") {
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 640;
        Attr.H = 500;
    }
};

// One row of text as the glyph renderer draws it: an 80-cell strip of
// 640 x 16 monochrome pixels, blitted with NOTSRCCOPY.
void BM_StripBlit(benchmark::State& state) {
    Client w;
    w.Create();
    std::vector<BYTE> work(80 * 16, 0x5A);
    const HDC dc = GetDC(w.HWindow);
    for (auto _ : state) {
        const HBITMAP strip = CreateBitmap(640, 16, 1, 1, work.data());
        const HDC mem = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(mem, strip);
        BitBlt(dc, 0, 20, 640, 16, mem, 0, 0, NOTSRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(strip);
    }
    ReleaseDC(w.HWindow, dc);
    state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_StripBlit);

// Scrolling the whole client up one row, then painting the uncovered row.
void BM_ScrollOneRow(benchmark::State& state) {
    Client w;
    w.Create();
    ValidateRect(w.HWindow, nullptr);
    for (auto _ : state) {
        ScrollWindow(w.HWindow, 0, -20, nullptr, nullptr);
        UpdateWindow(w.HWindow);
    }
}
BENCHMARK(BM_ScrollOneRow);

// A whole repaint: 25 strips.
void BM_FullRepaint(benchmark::State& state) {
    Client w;
    w.Create();
    std::vector<BYTE> work(80 * 16, 0x3C);
    for (auto _ : state) {
        InvalidateRect(w.HWindow, nullptr, TRUE);
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(w.HWindow, &ps);
        for (int row = 0; row < 25; ++row) {
            const HBITMAP strip = CreateBitmap(640, 16, 1, 1, work.data());
            const HDC mem = CreateCompatibleDC(dc);
            const HGDIOBJ old = SelectObject(mem, strip);
            BitBlt(dc, 0, row * 20, 640, 16, mem, 0, 0, NOTSRCCOPY);
            SelectObject(mem, old);
            DeleteDC(mem);
            DeleteObject(strip);
        }
        EndPaint(w.HWindow, &ps);
    }
}
BENCHMARK(BM_FullRepaint);

} // namespace

BENCHMARK_MAIN();
