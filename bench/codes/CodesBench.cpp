// ConvertLine throughput on 50 MB of Korean text with Latin mixed in, cut into
// the lines a document holds, LoadText of a 4998-line file, and detecting the
// code of such a file.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "TextGenerator.h"
#include "codes/CodeConversion.h"
#include "codes/DetectCode.h"
#include "codes/LineStore.h"
#include "codes/StreamConverter.h"
#include "codes/TTextFile.h"
#include "codes/TextCode.h"
#include "platform/ModalService.h"

namespace {

// The text as zero-terminated lines of at most 140 bytes, in one buffer.
struct Lines {
    std::vector<BYTE> bytes;
    // Offsets into bytes rather than pointers, since bytes reallocates as lines are appended.
    std::vector<std::size_t> starts;
    // Leaves out the zero terminators, so the reported throughput counts text alone.
    std::size_t textBytes = 0;
};

// Builds the lines as code 1 first; for another code it runs each of them through ConvertLine and
// packs the results the same way.
Lines MakeLines(int code) {
    const std::string text = benchtext::KoreanText(50u << 20);
    Lines johab;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        // A last line without a line end runs to the end of the text; at then becomes size + 2,
        // which ends the loop.
        end = end == std::string::npos ? text.size() : end;
        johab.starts.push_back(johab.bytes.size());
        // What lies beyond 140 bytes is dropped, not carried into a further line: a 200-byte line
        // gives one entry of 140 bytes.
        johab.bytes.insert(johab.bytes.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                           text.begin() + static_cast<std::ptrdiff_t>(std::min(end, at + 140)));
        johab.bytes.push_back(0);
        johab.textBytes += std::min(end, at + 140) - at;
        at = end + 2;
    }
    if (code == 1) {
        return johab;
    }
    Lines converted;
    std::array<BYTE, ConvertedLineSize> out{};
    for (std::size_t start : johab.starts) {
        ConvertLine(johab.bytes.data() + start, out.data(), 1, static_cast<int16>(code));
        converted.starts.push_back(converted.bytes.size());
        // The converted length is found from the terminator, because a line may change size in
        // conversion.
        for (std::size_t i = 0; out[i] != 0; ++i) {
            converted.bytes.push_back(out[i]);
            ++converted.textBytes;
        }
        converted.bytes.push_back(0);
    }
    return converted;
}

// Builds the lines of a code on first use and keeps them for later runs. An empty starts marks a
// slot not yet built. The index is not checked, so code must be 0 to 7.
const Lines& LinesOf(int code) {
    static std::array<Lines, 8> lines;
    if (lines[code].starts.empty()) {
        lines[code] = MakeLines(code);
    }
    return lines[code];
}

void ConvertLines(benchmark::State& state, int16 from, int16 to) {
    // Fetched before the timed loop, so generating and converting the 50 MB is not measured.
    const Lines& lines = LinesOf(from);
    std::array<BYTE, ConvertedLineSize> out{};
    for (auto _ : state) {
        for (std::size_t start : lines.starts) {
            ConvertLine(lines.bytes.data() + start, out.data(), from, to);
            benchmark::DoNotOptimize(out.data());
        }
    }
    // Counts bytes of the source code, not of the output, so runs with the same from are directly
    // comparable.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(lines.textBytes));
}

void ConvertLineJohabToKS(benchmark::State& state) {
    ConvertLines(state, 1, 6);
}
void ConvertLineKSToJohab(benchmark::State& state) {
    // The input here is itself ConvertLine output, made from code 1 by MakeLines.
    ConvertLines(state, 6, 1);
}
void ConvertLineJohabTo7Bit(benchmark::State& state) {
    ConvertLines(state, 1, 7);
}
void ConvertLineJohabToCode3(benchmark::State& state) {
    ConvertLines(state, 1, 3);
}

BENCHMARK(ConvertLineJohabToKS)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertLineKSToJohab)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertLineJohabTo7Bit)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertLineJohabToCode3)->Unit(benchmark::kMillisecond);

// A 4998-line file loaded into a line store, as code 1 and as KS.
void LoadFile(benchmark::State& state, int16 code) {
    // These 409600 bytes must hold at least 4998 line ends, an average of just under 82 bytes a
    // line, because the loop below does not test for a failed find.
    const std::string text = benchtext::KoreanText(400u << 10);
    std::string lines;
    int count = 0;
    for (std::size_t at = 0; count < 4998; ++count) {
        const std::size_t end = text.find("\r\n", at);
        lines += text.substr(at, std::min<std::size_t>(end - at, 120)) + "\r\n";
        at = end + 2;
    }
    // The process id keeps two runs at the same time from sharing a file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("dalmoe-bench-" + std::to_string(::getpid()) + ".txt"))
                                 .string();
    std::vector<BYTE> file(lines.begin(), lines.end());
    if (code != 1) {
        std::string converted;
        std::array<BYTE, ConvertedLineSize> out{};
        std::size_t at = 0;
        // Every line was appended with its line end, so find succeeds on each pass and at finishes
        // exactly at lines.size().
        while (at < lines.size()) {
            const std::size_t end = lines.find("\r\n", at);
            std::string line = lines.substr(at, end - at);
            // The call passes no length; c_str() supplies the terminating zero.
            ConvertLine(reinterpret_cast<const BYTE*>(line.c_str()), out.data(), 1, code);
            converted += reinterpret_cast<const char*>(out.data());
            converted += "\r\n";
            at = end + 2;
        }
        file.assign(converted.begin(), converted.end());
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);

    ScriptedModalService modal;
    ScopedModalService scoped(modal);
    TCodeConverter converter;
    TTextFile textFile(converter);
    LineTable table{};
    int16 lineCount = 0;
    for (auto _ : state) {
        // Each round loads into the same table, and a wrong result or line count stops the run
        // instead of timing a partial load.
        if (LoadText(textFile, 0, table, lineCount, path.c_str(), code, 1) != 1 ||
            lineCount != 4998) {
            state.SkipWithError("load failed");
            break;
        }
    }
    // After the loop, so it is not timed, and it also runs when a failed load broke out.
    FreeLinesFrom(table, 0);
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(file.size()));
}

void LoadText4998Lines(benchmark::State& state) {
    LoadFile(state, 1);
}
void LoadText4998LinesFromKS(benchmark::State& state) {
    LoadFile(state, 6);
}

BENCHMARK(LoadText4998Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadText4998LinesFromKS)->Unit(benchmark::kMillisecond);

// Detecting the code of a 4998-line file, against converting the whole file
// (both with their tables already built).
std::vector<BYTE> File4998(int code) {
    const std::string text = benchtext::KoreanText(400u << 10);
    std::size_t end = 0;
    for (int line = 0; line < 4998; ++line) {
        // Steps past one line end per pass, so end finishes as the length of the first 4998 lines,
        // which are not shortened here.
        end = text.find("\r\n", end) + 2;
    }
    StreamConverter converter(CodeSangyong, code, true);
    std::vector<BYTE> out;
    converter.Convert(std::span(reinterpret_cast<const BYTE*>(text.data()), end), true, out);
    return out;
}

void DetectCode4998Lines(benchmark::State& state) {
    // The argument given at registration picks the code the file is written in.
    const std::vector<BYTE> file = File4998(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DetectCode(file));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(file.size()));
}

void ConvertJohabToUtf8_4998Lines(benchmark::State& state) {
    const std::vector<BYTE> file = File4998(CodeSangyong);
    StreamConverter converter(CodeSangyong, CodeUtf8, true);
    std::vector<BYTE> out;
    for (auto _ : state) {
        // Keeps the capacity, so later rounds can reuse the memory of the first.
        out.clear();
        // One converter serves all rounds, which keeps its construction out of the time but means
        // it must be restarted before each.
        converter.Restart();
        converter.Convert(file, true, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(file.size()));
}

BENCHMARK(DetectCode4998Lines)
    ->Arg(CodeSangyong)
    ->Arg(CodeKSWansung)
    ->Arg(CodeUtf8)
    ->Unit(benchmark::kMicrosecond);
// Same unit as the detection benchmark, so the two times can be read side by side.
BENCHMARK(ConvertJohabToUtf8_4998Lines)->Unit(benchmark::kMicrosecond);

} // namespace

// Defines main, so no other source linked into the same program may do so.
BENCHMARK_MAIN();
