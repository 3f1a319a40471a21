#include <benchmark/benchmark.h>

#include "platform/audio/SoundBank.h"

// The whole bank is synthesized at start-up; the goal is well under 50 ms in a release build.
static void BM_SynthesizeSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        qh::SoundBank bank(qh::SoundBank::kGameSeed);
        benchmark::DoNotOptimize(bank.clips().data());
    }
}
BENCHMARK(BM_SynthesizeSoundBank)->Unit(benchmark::kMillisecond)->MinTime(1.0);
