// Block copy and move of long blocks, a paste of a full clipboard, and Page
// Down through a document of 5000 lines, on a window that paints its rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "engine/Block.h"
#include "engine/Caret.h"
#include "engine/Clipboard.h"
#include "engine/Drawing.h"
#include "engine/EditBuffer.h"
#include "engine/KeyCommand.h"
#include "engine/Layout.h"
#include "engine/Scroll.h"
#include "glyphs/FontSet.h"
#include "platform/Clipboard.h"
#include "platform/Gdi.h"
#include "platform/Keyboard.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"
#include "platform/ScrollBar.h"
#include "platform/Window.h"

namespace {

// An 80 x 25 row editor window whose paint draws the document's rows.
class BlockBenchWindow : public TWindow {
public:
    BlockBenchWindow() : TWindow(nullptr, "block bench") {
        for (std::size_t i = 0; i < fonts_.latinGlyphs.size(); ++i) {
            fonts_.latinGlyphs[i] = static_cast<BYTE>(i * 37 + 11);
        }
        for (std::size_t i = 0; i < fonts_.hangulGlyphs.size(); ++i) {
            fonts_.hangulGlyphs[i] = static_cast<BYTE>(i * 53 + 7);
        }
        Attr.Style = WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 640;
        Attr.H = 500;
        Create();
    }

    // A document of count lines, each of width bytes naming its line.
    void Fill(int count, int width) {
        buffer_ = std::make_unique<TEditBuffer>(fonts_);
        TEditBuffer& b = *buffer_;
        for (int n = 0; n < count; ++n) {
            b.lines[n] = NewLineBlock();
            BYTE* text = LineText(b, n);
            const std::string label = std::to_string(n) + " ";
            for (int i = 0; i < width; ++i) {
                text[i] =
                    static_cast<BYTE>(i < static_cast<int>(label.size()) ? label[i] : 'a' + i % 26);
            }
            text[width] = 0;
        }
        Reset(b);
        b.lineCount = static_cast<int16>(count);
        MakeLineCurrent(b, 0);
        b.curLen = LineLength(b.curText);
        b.layout2 = 1;
        SelectLayout(b);
        b.setupDone = 1;
        UpdateMetrics(b, HWindow);
    }

    // The cursor on line n at column 0, the caret on row 5 where the view allows.
    void GoTo(int n) {
        TEditBuffer& b = *buffer_;
        b.curLine = static_cast<int16>(n);
        b.caretRow = static_cast<int16>(std::min(n, 5));
        b.topLine = static_cast<int16>(n - b.caretRow);
        b.caretCol = b.curCol = 0;
        MakeLineCurrent(b, n);
        b.curLen = LineLength(b.curText);
    }

    TEditBuffer& Buffer() { return *buffer_; }

protected:
    void Paint(HDC dc, PAINTSTRUCT& ps) override {
        if (buffer_) {
            PaintRows(*buffer_, HWindow, dc, ps.rcPaint);
        }
    }

private:
    TFontSet fonts_;
    std::unique_ptr<TEditBuffer> buffer_;
};

// Copies a marked block of 2000 lines of 60 bytes in front of the document's
// last line: the scratch space of a 2000-line document holds 1498 lines, so
// that is how far the copy reaches.
void BM_BlockCopy2000(benchmark::State& state) {
    BlockBenchWindow window;
    window.Fill(2000, 60);
    TEditBuffer& b = window.Buffer();
    int copied = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.GoTo(1999);
        b.blockOn = 1;
        b.blockFirst = 0;
        b.blockLast = 1999;
        state.ResumeTiming();
        BlockCopy(b, window.HWindow);
        state.PauseTiming();
        copied = b.blockLast - b.blockFirst + 1;
        DeleteLines(b, window.HWindow, b.blockFirst, b.blockLast);
        state.ResumeTiming();
    }
    state.counters["lines"] = copied;
}
BENCHMARK(BM_BlockCopy2000)->Unit(benchmark::kMillisecond);

// Moves a block of lines to the end of a 2000-line document and back. 1498
// lines were the most a move could carry there while it went through the
// scratch space; turning the table in place, any block moves.
void BM_BlockMove(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BlockBenchWindow window;
    window.Fill(2000, 60);
    TEditBuffer& b = window.Buffer();
    for (auto _ : state) {
        state.PauseTiming();
        window.GoTo(1999);
        b.blockOn = 1;
        b.blockFirst = 0;
        b.blockLast = static_cast<int16>(count - 1);
        state.ResumeTiming();
        BlockMove(b, window.HWindow); // to the end
        state.PauseTiming();
        const int16 first = b.blockFirst;
        window.GoTo(0);
        b.blockOn = 1;
        b.blockFirst = first;
        b.blockLast = static_cast<int16>(first + count - 1);
        state.ResumeTiming();
        BlockMove(b, window.HWindow); // and back
    }
    state.counters["lines"] = count;
    state.SetItemsProcessed(2 * state.iterations() * count);
}
BENCHMARK(BM_BlockMove)->Arg(1498)->Arg(500)->Unit(benchmark::kMillisecond);

// Pastes 32000 bytes of text from another program: 400 lines of 78 letters.
void BM_Paste32000(benchmark::State& state) {
    BlockBenchWindow window;
    window.Fill(1, 0);
    TEditBuffer& b = window.Buffer();
    std::string text;
    for (int n = 0; n < 400; ++n) {
        text += std::string(78, static_cast<char>('a' + n % 26)) + "\r\n";
    }
    SetClipboardTextFromDesktop(text);
    for (auto _ : state) {
        PasteFromClipboard(b, window.HWindow);
        state.PauseTiming();
        if (b.lineCount != 401) {
            state.SkipWithError("paste did not insert 400 lines");
            break;
        }
        DeleteLines(b, window.HWindow, 0, 399);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Paste32000)->Unit(benchmark::kMillisecond);

// Page Down from the first line until it stops, through 5000 lines of 70
// bytes: every page scrolls the window and paints the uncovered rows.
void BM_PageDownThrough5000(benchmark::State& state) {
    BlockBenchWindow window;
    window.Fill(5000, 70);
    TEditBuffer& b = window.Buffer();
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.GoTo(0);
        SetScrollPos(window.HWindow, SB_VERT, 0, FALSE);
        state.ResumeTiming();
        pages = 0;
        for (int16 top = -1; top != b.topLine; ++pages) {
            top = b.topLine;
            KeyCommand(b, window.HWindow, VK_NEXT);
        }
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * pages);
}
BENCHMARK(BM_PageDownThrough5000)->Unit(benchmark::kMillisecond);

} // namespace
