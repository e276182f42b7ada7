// Glyphs composed per second over every modern syllable, with and without a
// final, and over special characters.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "PatternFont.h"
#include "codes/Johab.h"
#include "glyphs/ComposeGlyph.h"

namespace {

// Nests initial, vowel and final, so neighbouring codes differ mostly in the final alone. The list
// has InitialCount * VowelCount * (FinalCount + 1) entries.
std::vector<WORD> AllSyllables() {
    std::vector<WORD> codes;
    for (int i = 1; i <= InitialCount; ++i) {
        for (int v = 1; v <= VowelCount; ++v) {
            // Starts at 0, unlike the other two indices, because 0 stands for no final.
            for (int f = 0; f <= FinalCount; ++f) {
                codes.push_back(JohabFromIndices(i, v, f));
            }
        }
    }
    return codes;
}

void BM_ComposeGlyphSyllables(benchmark::State& state) {
    const TFontSet fontSet = PatternFontSet();
    // The codes are listed before timing starts, so the loop measures composing and not
    // JohabFromIndices.
    const std::vector<WORD> codes = AllSyllables();
    std::array<BYTE, 32> out{};
    for (auto _ : state) {
        for (WORD code : codes) {
            ComposeGlyph(fontSet, HighByte(code), LowByte(code), out);
            benchmark::DoNotOptimize(out.data());
        }
        // Forces the writes to out to count as visible memory effects at the end of each pass.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(codes.size()));
    // kIsRate divides the total by the elapsed time, which turns the glyph count into glyphs per
    // second.
    state.counters["glyphs/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * codes.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComposeGlyphSyllables);

void BM_ComposeGlyphSpecial(benchmark::State& state) {
    const TFontSet fontSet = PatternFontSet();
    std::array<BYTE, 32> out{};
    for (auto _ : state) {
        // Both ends are included: 0xFD - 0x81 + 1 = 125 glyphs a pass.
        for (int second = 0x81; second <= 0xFD; ++second) {
            ComposeGlyph(fontSet, SpecialCharLead, static_cast<BYTE>(second), out);
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
    // The 125 is the length of the range above and has to change with it, or the rate comes out
    // wrong.
    state.counters["glyphs/s"] = benchmark::Counter(static_cast<double>(state.iterations() * 125),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComposeGlyphSpecial);

} // namespace
