// The typist's speed on its own, without reading or writing files: bytes of
// keys a second.
#include <benchmark/benchmark.h>

#include <string_view>

#include "KeyTextGenerator.h"
#include "Typist.h"

namespace {

// Times Typist on generated keys, one line at a time. Both benchmarks type the same 1 MB of keys
// and differ only in the layout value; one typist and one output string serve all lines of a run.
void TypeLines(benchmark::State& state, int16 layout2) {
    const std::string keys = GenerateKeyText(1 << 20);
    Typist typist(layout2);
    std::string out;
    for (auto _ : state) {
        std::string_view rest = keys;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            out.clear();
            typist.TypeInto(rest.substr(0, end), out);
            benchmark::DoNotOptimize(out.data());
            // Without a newline, find gives npos and the rest is the last line; removing all of it
            // ends the loop. Otherwise end + 1 also drops the newline.
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(keys.size()));
}

void BM_TypeTwoBeolsik(benchmark::State& state) {
    TypeLines(state, 1);
}
BENCHMARK(BM_TypeTwoBeolsik);

void BM_TypeThreeBeolsik(benchmark::State& state) {
    TypeLines(state, 0);
}
BENCHMARK(BM_TypeThreeBeolsik);

} // namespace

BENCHMARK_MAIN();
