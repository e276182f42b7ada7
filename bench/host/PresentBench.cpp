// Presenting a 640 x 480 surface, the size of a full-screen editor window of
// the program's platform, at zoom 1 and 2: the nearest-neighbour enlargement
// alone, and a whole present with the widget's repaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdint>
#include <vector>

#include "host/qt/NearestScale.h"
#include "host/qt/SurfaceView.h"

namespace {

// Times enlarging a 32-bit pixel surface and presenting it in a Qt widget. Each benchmark takes
// its zoom from its Arg value and sizes its target by it. The widget benchmarks present the
// surface to a SurfaceView and render that into a QImage, which needs the QApplication that main
// creates before it runs them.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Text-like content: black glyph cells on white.
std::vector<std::uint32_t> MakeSurface() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth * kHeight), 0x00FFFFFFu);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Rows 0 to 15 of each 20 hold ink, leaving a white gap of four. Along such a row one
            // pixel in five is black: on row 0 those are x = 0, 5, 10 and so on.
            if ((y % 20) < 16 && ((x * 7 + y * 13) % 5) == 0) {
                pixels[static_cast<std::size_t>(y * kWidth + x)] = 0;
            }
        }
    }
    return pixels;
}

void BM_ScaleNearest(benchmark::State& state) {
    const int zoom = static_cast<int>(state.range(0));
    const std::vector<std::uint32_t> surface = MakeSurface();
    std::vector<std::uint32_t> target(static_cast<std::size_t>(kWidth * zoom * kHeight * zoom));
    const qthost::PixelView from{surface.data(), kWidth, kHeight, kWidth};
    const qthost::PixelTarget to{target.data(), kWidth * zoom, kHeight * zoom, kWidth * zoom};
    for (auto _ : state) {
        qthost::ScaleNearest(from, to, 0, 0, kWidth, kHeight, zoom);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    // Counts bytes written, not read: at zoom 2 the target is 1280 x 960 pixels, or 4915200 bytes
    // a pass.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(target.size()) * 4);
}
BENCHMARK(BM_ScaleNearest)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The whole surface changed: copy, enlarge, and paint the widget.
void BM_PresentAndPaint(benchmark::State& state) {
    const int zoom = static_cast<int>(state.range(0));
    std::vector<std::uint32_t> surface = MakeSurface();
    qthost::SurfaceView view;
    view.setZoom(zoom);
    view.resize(kWidth * zoom, kHeight * zoom);
    QImage screen(kWidth * zoom, kHeight * zoom, QImage::Format_RGB32);
    std::uint32_t frame = 0;
    for (auto _ : state) {
        // Inverts the colour of one pixel per pass, so each frame differs from the one before; the
        // index wraps after 307200 pixels.
        surface[static_cast<std::size_t>(frame++ % surface.size())] ^= 0x00FFFFFFu;
        view.present(qthost::PixelView{surface.data(), kWidth, kHeight, kWidth});
        view.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PresentAndPaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One text row (640 x 20) changed, as typing redraws it.
void BM_PresentRow(benchmark::State& state) {
    const int zoom = static_cast<int>(state.range(0));
    std::vector<std::uint32_t> surface = MakeSurface();
    qthost::SurfaceView view;
    view.setZoom(zoom);
    view.resize(kWidth * zoom, kHeight * zoom);
    // One full present before timing gives the view its whole content; the loop then hands over
    // only a single row's rectangle.
    view.present(qthost::PixelView{surface.data(), kWidth, kHeight, kWidth});
    QImage screen(kWidth * zoom, 20 * zoom, QImage::Format_RGB32);
    for (auto _ : state) {
        view.present(qthost::PixelView{surface.data(), kWidth, kHeight, kWidth},
                     QRect(0, 200, kWidth, 20));
        // The region is in widget coordinates, so it is scaled: at zoom 2 it starts at y = 400 and
        // is 40 high. Rendering puts its top left corner at the image's origin, which is why the
        // image needs to be only one row tall.
        view.render(&screen, QPoint(), QRegion(0, 200 * zoom, kWidth * zoom, 20 * zoom));
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PresentRow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin when constructed. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // Qt has taken its own options out of argv by now and the benchmark library takes its own
    // here; whatever is left over is reported and ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
