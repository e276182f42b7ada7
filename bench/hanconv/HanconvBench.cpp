// hanconv's conversion speed on 50 MB of Korean text with Latin mixed in.
// The program against iconv(1) is measured with hyperfine (see bench/README
// or the report): hanconv_textgen FILE; hyperfine 'hanconv -f johab -t euc-kr
// FILE' 'iconv -f JOHAB -t EUC-KR FILE'.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "TextGenerator.h"
#include "codes/StreamConverter.h"
#include "codes/TextCode.h"

namespace {

const std::string& Text(int code) {
    static const std::string johab = benchtext::KoreanText(50u << 20);
    static std::string converted[9];
    if (code == 1) {
        return johab;
    }
    if (converted[code].empty()) {
        StreamConverter converter(1, code, false);
        std::vector<BYTE> out;
        converter.Convert({reinterpret_cast<const BYTE*>(johab.data()), johab.size()}, true, out);
        converted[code].assign(out.begin(), out.end());
    }
    return converted[code];
}

// Converts the text in 1 MB buffers, as the program does.
void Convert(benchmark::State& state, int from, int to) {
    const std::string& text = Text(from);
    std::vector<BYTE> out;
    out.reserve(6u << 20);
    for (auto _ : state) {
        StreamConverter converter(from, to, false);
        const auto* p = reinterpret_cast<const BYTE*>(text.data());
        std::size_t left = text.size();
        while (true) {
            const std::size_t n = std::min<std::size_t>(left, 1u << 20);
            out.clear();
            const std::size_t used = converter.Convert({p, n}, n == left, out);
            benchmark::DoNotOptimize(out.data());
            if (n == left) {
                break;
            }
            p += used;
            left -= used;
        }
    }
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

BENCHMARK(JohabToKS)->Unit(benchmark::kMillisecond);
BENCHMARK(KSToJohab)->Unit(benchmark::kMillisecond);
BENCHMARK(JohabTo7Bit)->Unit(benchmark::kMillisecond);
BENCHMARK(JohabToCode3)->Unit(benchmark::kMillisecond);
BENCHMARK(JohabToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(Utf8ToJohab)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
