// The Hanja key's candidate list for the word before the cursor, the
// dictionary loaded: what the key costs once the list is ready to draw.
#include <benchmark/benchmark.h>

#include "codes/HanjaDictionary.h"
#include "codes/JohabLiteral.h"
#include "engine/HanjaConversion.h"

namespace {

template <std::size_t N>
void Choices(benchmark::State& state, const JohabText<N>& word, bool toHanja) {
    static const HanjaDictionary& dictionary = SharedHanjaDictionary();
    if (!dictionary.Loaded()) {
        state.SkipWithError("no dictionary at the installed path (install libhangul-data)");
        return;
    }
    HanjaTarget target;
    target.line = 0;
    target.text = std::string(word.view());
    target.toHanja = toHanja;
    std::size_t count = 0;
    for (auto _ : state) {
        count = HanjaChoices(dictionary, target).size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["candidates"] = static_cast<double>(count);
}

// A long run: every length from its eleven syllables down is looked up.
void HanjaChoicesLongWord(benchmark::State& state) {
    Choices(state, Johab("우리대한민국국회의사당"), true);
}
BENCHMARK(HanjaChoicesLongWord)->Unit(benchmark::kMicrosecond);

void HanjaChoicesTwoSyllables(benchmark::State& state) {
    Choices(state, Johab("정부"), true);
}
BENCHMARK(HanjaChoicesTwoSyllables)->Unit(benchmark::kMicrosecond);

} // namespace
