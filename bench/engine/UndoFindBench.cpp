// The undo history and find and replace on long documents: the memory a step
// of typing and a step of a 498-line paste keep, typing with the history on
// a 4998-line document, undo of a 1498-line block move, replacing every
// occurrence of a common syllable in 4998 lines, and a search through 4998
// lines that finds nothing.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "EditorBenchWindow.h"
#include "codes/JohabLiteral.h"
#include "engine/Block.h"
#include "engine/Clipboard.h"
#include "engine/Find.h"
#include "engine/Replace.h"
#include "engine/Undo.h"
#include "platform/ModalService.h"

namespace {

constexpr auto Prose = Johab("한글 문서를 고칩니다. 다시 봅니다 edit 다음 줄로 갑니다 ");

// Line n of a document of Korean prose with a little Latin, 60-odd bytes.
std::string ProseLine(int n) {
    return std::to_string(n) + " " + std::string(Prose.view());
}

// The document of count prose lines, as loading gives it.
void Fill(EditorBenchWindow& window, int count) {
    window.NewDocument();
    TEditBuffer& b = window.Buffer();
    FreeLinesFrom(b, 0);
    for (int n = 0; n < count; ++n) {
        b.lines[n] = NewLineBlock();
        const std::string line = ProseLine(n);
        std::memcpy(LineText(b, n), line.c_str(), line.size() + 1);
    }
    b.lineCount = static_cast<int16>(count);
    MakeCursorLine(b, 0);
    UpdateMetrics(b, window.Handle());
}

void Char(EditorBenchWindow& window, TUndoHistory& history, uint16 ch) {
    history.Begin(window.Buffer());
    window.Char(ch);
    history.Commit(window.Buffer(), UndoKindOfChar(window.Buffer(), ch));
}

// 2-beolsik keys of 30 syllables: "한글을 바르게 적는 법은 어렵지 않습니다" and so on.
constexpr std::string_view SyllableKeys = "gksrmfdmf qkfmrp wjrsms qjqdms djfuqwl dksgtmqslek ";

// Runs of typed syllables, one run per line ending with Enter: the bytes one
// step of a run keeps (the line before and after, the cursor and the view),
// and per typed key.
void BM_UndoMemoryTyping(benchmark::State& state) {
    EditorBenchWindow window(640, 500);
    std::size_t bytes = 0;
    std::size_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.NewDocument();
        TUndoHistory history;
        history.Start(window.Buffer());
        std::size_t typingBytes = 0;
        state.ResumeTiming();
        for (int line = 0; line < 100; ++line) {
            const std::size_t before = history.Bytes();
            for (const char key : SyllableKeys) {
                Char(window, history, static_cast<uint16>(key));
            }
            typingBytes += history.Bytes() - before;
            Char(window, history, Enter);
        }
        state.PauseTiming();
        bytes = typingBytes;
        steps = history.StepCount();
        state.ResumeTiming();
    }
    state.counters["bytes_per_typing_step"] = static_cast<double>(bytes) / 100.0;
    state.counters["bytes_per_key"] = static_cast<double>(bytes) / (100.0 * SyllableKeys.size());
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_UndoMemoryTyping)->Unit(benchmark::kMillisecond);

// One typed key in a document of range(0) lines, with the history on
// (range(1) = 1) or off: what recording a command costs on a long document.
void BM_TypingWithHistory(benchmark::State& state) {
    const bool recorded = state.range(1) != 0;
    EditorBenchWindow window(640, 500);
    Fill(window, static_cast<int>(state.range(0)));
    TUndoHistory history;
    history.Start(window.Buffer());
    TEditBuffer& b = window.Buffer();
    int typed = 0;
    for (auto _ : state) {
        if (b.curLen > 120) {
            // On to the next line, as long as it was loaded (in a one-line
            // document the same line again), outside the time taken.
            state.PauseTiming();
            const int next = (b.curLine + 1) % b.lineCount;
            const std::string line = ProseLine(next);
            std::memcpy(LineText(b, next), line.c_str(), line.size() + 1);
            MakeCursorLine(b, next);
            b.curCol = b.caretCol = b.caretRow = 0;
            b.topLine = b.curLine;
            state.ResumeTiming();
        }
        const auto ch = static_cast<uint16>('a' + typed % 26);
        if (recorded) {
            Char(window, history, ch);
        } else {
            window.Char(ch);
        }
        ++typed;
    }
}
BENCHMARK(BM_TypingWithHistory)
    ->ArgsProduct({{1, 100, 1000, 4998}, {1, 0}})
    ->ArgNames({"lines", "history"})
    ->Unit(benchmark::kMicrosecond);

// A paste of 498 lines of 60-odd bytes into a 1000-line document: the bytes
// of its one step and the time to record it.
void BM_UndoMemoryPaste498(benchmark::State& state) {
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    EditorBenchWindow window(640, 500);
    std::string text;
    for (int n = 0; n < 498; ++n) {
        text += ProseLine(n) + "\r\n";
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(window, 1000);
        TUndoHistory history;
        history.Start(window.Buffer());
        state.ResumeTiming();
        history.Begin(window.Buffer());
        InsertClipboardText(window.Buffer(), window.Handle(),
                            reinterpret_cast<const BYTE*>(text.data()),
                            static_cast<DWORD>(text.size()));
        history.Commit(window.Buffer(), UndoKind::Other);
        state.PauseTiming();
        bytes = history.Bytes();
        state.ResumeTiming();
    }
    state.counters["bytes_of_step"] = static_cast<double>(bytes);
    state.counters["bytes_per_line"] = static_cast<double>(bytes) / 498.0;
}
BENCHMARK(BM_UndoMemoryPaste498)->Unit(benchmark::kMillisecond);

// Undo of a move of 1498 lines from the start to the end of a 1999-line
// document: the lines between the block's old and new places come back, and
// the window repaints.
void BM_UndoBlockMove1498(benchmark::State& state) {
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    EditorBenchWindow window(640, 500);
    Fill(window, 1999);
    TEditBuffer& b = window.Buffer();
    TUndoHistory history;
    history.Start(b);
    MakeCursorLine(b, 1998);
    b.topLine = static_cast<int16>(1998 - 5);
    b.caretRow = 5;
    b.blockOn = 1;
    b.blockFirst = 0;
    b.blockLast = 1497;
    history.Begin(b);
    BlockMove(b, window.Handle());
    history.Commit(b, UndoKind::Other);
    if (history.UndoableSteps() != 1) {
        state.SkipWithError("the move was refused");
        return;
    }
    for (auto _ : state) {
        history.Undo(b, window.Handle());
        state.PauseTiming();
        history.Redo(b, window.Handle());
        state.ResumeTiming();
    }
    state.counters["step_bytes"] = static_cast<double>(history.Bytes());
}
BENCHMARK(BM_UndoBlockMove1498)->Unit(benchmark::kMillisecond);

// Every 다 of a 4998-line document (four a line) replaced by 요, alone and
// recorded as one undo step.
void BM_ReplaceAllSyllable(benchmark::State& state) {
    const bool recorded = state.range(0) != 0;
    EditorBenchWindow window(640, 500);
    Fill(window, 4998);
    TEditBuffer& b = window.Buffer();
    TUndoHistory history;
    history.Start(b);
    const std::string da(Johab("다").view());
    const std::string yo(Johab("요").view());
    int replaced = 0;
    for (auto _ : state) {
        if (recorded) {
            history.Begin(b);
        }
        replaced = ReplaceAll(b, window.Handle(), da, yo, false).replaced;
        if (recorded) {
            history.Commit(b, UndoKind::Other);
        }
        state.PauseTiming();
        ReplaceAll(b, window.Handle(), yo, da, false);
        history.Start(b);
        state.ResumeTiming();
    }
    state.counters["replaced"] = replaced;
}
BENCHMARK(BM_ReplaceAllSyllable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A search through 4998 lines that finds nothing, case kept and case folded.
void BM_FindNoMatch(benchmark::State& state) {
    EditorBenchWindow window(640, 500);
    Fill(window, 4998);
    const std::string pattern = std::string(Johab("없는 말").view()) + "zz";
    FindOptions options;
    options.ignoreCase = state.range(0) != 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindInDocument(window.Buffer(), pattern, 0, 0, options));
    }
}
BENCHMARK(BM_FindNoMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
