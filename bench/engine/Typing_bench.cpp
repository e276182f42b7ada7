// How fast the engine takes typed characters and repaints a window of text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string_view>

#include "EditorBenchWindow.h"
#include "codes/JohabLiteral.h"
#include "engine/Drawing.h"
#include "platform/ModalService.h"
#include "platform/ScrollBar.h"

namespace {

// 2-beolsik keys of ordinary prose: each syllable composed, then committed.
constexpr std::string_view HangulKeys = "dkssudgktpdy wjsms gksrnrdj xkdlvldmf qhqslek ";

void HangulKeystrokes(benchmark::State& state) {
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    EditorBenchWindow window(640, 400);
    std::size_t next = 0;
    for (auto _ : state) {
        window.Char(static_cast<unsigned char>(HangulKeys[next]));
        if (++next == HangulKeys.size()) {
            next = 0;
            // A new line every few words, and a new document well before the
            // line table fills, so every key is typed the same way.
            window.Char(13);
            if (window.Buffer().lineCount > 4000) {
                state.PauseTiming();
                window.NewDocument();
                state.ResumeTiming();
            }
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HangulKeystrokes);

void PaintRows80x25Hangul(benchmark::State& state) {
    EditorBenchWindow window(640, 500);
    TEditBuffer& b = window.Buffer();
    constexpr auto syllables =
        Johab("한글을바르게적는법은어렵지않습니다가나다라마바사아자차카타파하");
    constexpr std::size_t count = syllables.size() / 2;
    for (int n = 0; n < 25; ++n) {
        MakeLineCurrent(b, n);
        BYTE* text = b.curText;
        for (int col = 0; col < 80; col += 2) {
            const std::size_t at = (static_cast<std::size_t>(col / 2 + n) % count) * 2;
            text[col] = syllables[at];
            text[col + 1] = syllables[at + 1];
        }
        text[80] = 0;
    }
    b.lineCount = 25;
    b.curLen = LineLength(LineText(b, 0));
    MakeLineCurrent(b, 0);
    for (auto _ : state) {
        const HDC dc = GetDC(window.Handle());
        PaintRows(b, window.Handle(), dc, 500);
        ReleaseDC(window.Handle(), dc);
    }
    state.SetItemsProcessed(state.iterations() * 25); // rows
}
BENCHMARK(PaintRows80x25Hangul);

void TypeA140ColumnLine(benchmark::State& state) {
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    EditorBenchWindow window(640, 400);
    TEditBuffer& b = window.Buffer();
    b.hangulMode = 0;
    for (auto _ : state) {
        for (int i = 0; i < 140; ++i) {
            window.Char(static_cast<uint16>('a' + i % 26));
        }
        state.PauseTiming();
        // Back to an empty line at the left edge for the next round.
        b.curText[0] = 0;
        b.curLen = b.curCol = b.caretCol = 0;
        HScroll(b, window.Handle(), SB_THUMBPOSITION, 0);
        HScroll(b, window.Handle(), SB_ENDSCROLL, 0);
        b.caretCol = 0;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 140);
}
BENCHMARK(TypeA140ColumnLine);

} // namespace
