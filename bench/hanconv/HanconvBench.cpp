// hanconv's conversion speed on 50 MB of Korean text with Latin mixed in.
// The program against iconv(1) is measured with hyperfine: the build target
// hanconv_vs_iconv (bench/hanconv/CMakeLists.txt) runs the four side by side.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "TextGenerator.h"
#include "codes/StreamConverter.h"
#include "codes/TextCode.h"

namespace {

// Times StreamConverter between pairs of text codes. Each benchmark names a source and a target
// code; Convert asks Text for the input in the source code, then feeds it piece by piece through a
// converter. Text keeps what it makes in static storage, so generating and preparing an input
// happens once per code, ahead of the timed loop.
const std::string& Text(int code) {
    static const std::string johab = benchtext::KoreanText(50u << 20);
    static std::array<std::string, LastTextCode + 1> converted;
    if (code == 1) {
        return johab;
    }
    // An empty slot means this code has not been asked for yet. The whole Johab text goes through
    // in one call marked as last.
    if (converted[code].empty()) {
        StreamConverter converter(1, code, false);
        std::vector<BYTE> out;
        converter.Convert({reinterpret_cast<const BYTE*>(johab.data()), johab.size()}, true, out);
        converted[code].assign(out.begin(), out.end());
    }
    return converted[code];
}

// Converts the text in 64 KB pieces into one buffer, as the program does.
void Convert(benchmark::State& state, int from, int to) {
    const std::string& text = Text(from);
    constexpr std::size_t Piece = 64u << 10;
    const auto out = std::make_unique_for_overwrite<BYTE[]>(StreamConverter::MaxOutput(Piece));
    for (auto _ : state) {
        // A new converter for each pass, so no state carries over from the end of the text to its
        // start.
        StreamConverter converter(from, to, false);
        const auto* p = reinterpret_cast<const BYTE*>(text.data());
        std::size_t left = text.size();
        while (true) {
            const std::size_t n = std::min<std::size_t>(left, Piece);
            std::size_t written = 0;
            const std::size_t used = converter.Convert({p, n}, n == left, out.get(), written);
            benchmark::DoNotOptimize(out.get());
            // True on the final piece only, including one of exactly 65536 bytes; the same test
            // has just told the converter that the text ends.
            if (n == left) {
                break;
            }
            // Steps by what was consumed, not by n. If 65535 of 65536 bytes were used, the odd
            // byte would open the next piece.
            p += used;
            left -= used;
        }
    }
    // Counts source bytes, so the rate does not depend on how large the output is.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void JohabToKS(benchmark::State& state) {
    Convert(state, 1, 6);
}
void KSToJohab(benchmark::State& state) {
    Convert(state, 6, 1);
}
void JohabTo7Bit(benchmark::State& state) {
    Convert(state, 1, 7);
}
void JohabToCode3(benchmark::State& state) {
    Convert(state, 1, 3);
}
void JohabToUtf8(benchmark::State& state) {
    Convert(state, 1, CodeUtf8);
}
void Utf8ToJohab(benchmark::State& state) {
    Convert(state, CodeUtf8, 1);
}
void CP949ToJohab(benchmark::State& state) {
    Convert(state, CodeCP949, 1);
}

BENCHMARK(JohabToKS)->Unit(benchmark::kMillisecond);
BENCHMARK(KSToJohab)->Unit(benchmark::kMillisecond);
BENCHMARK(JohabTo7Bit)->Unit(benchmark::kMillisecond);
BENCHMARK(JohabToCode3)->Unit(benchmark::kMillisecond);
BENCHMARK(JohabToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(Utf8ToJohab)->Unit(benchmark::kMillisecond);
BENCHMARK(CP949ToJohab)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
