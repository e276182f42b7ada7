// The Hangul-Hanja dictionary: its first use (reading and indexing the
// installed hanja.txt) and a look-up, which must stay far under a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "codes/HanjaDictionary.h"
#include "codes/JohabLiteral.h"

namespace {

void HanjaDictionaryFirstUse(benchmark::State& state) {
    std::size_t words = 0;
    for (auto _ : state) {
        HanjaDictionary d;
        d.Load(HanjaDictionaryPath);
        words = d.Size();
        benchmark::DoNotOptimize(words);
    }
    if (words == 0) {
        state.SkipWithError("no dictionary at the installed path (install libhangul-data)");
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(HanjaDictionaryFirstUse)->Unit(benchmark::kMillisecond);

template <std::size_t N>
void LookUp(benchmark::State& state, const JohabText<N>& reading) {
    static const HanjaDictionary d = [] {
        HanjaDictionary loaded;
        loaded.Load(HanjaDictionaryPath);
        return loaded;
    }();
    std::size_t found = 0;
    for (auto _ : state) {
        found = d.Lookup(reading.view()).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["candidates"] = static_cast<double>(found);
}

void HanjaLookUpWord(benchmark::State& state) {
    LookUp(state, Johab("한국"));
}
BENCHMARK(HanjaLookUpWord)->Unit(benchmark::kMicrosecond);

// One of the longest lists of a single syllable.
void HanjaLookUpSyllable(benchmark::State& state) {
    LookUp(state, Johab("기"));
}
BENCHMARK(HanjaLookUpSyllable)->Unit(benchmark::kMicrosecond);

} // namespace
