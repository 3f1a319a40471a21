// A script that presses 100,000 distinct keys, one a frame, and the frames it runs in: each
// frame's cost must not grow with the number of keys seen so far.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/core/ProcessState.h"
#include "platform/input/Input.h"

namespace {

std::string KeysScript(int keys) {
    std::string text = "[";
    for (int i = 0; i < keys; ++i) {
        if (i) text += ",\n";
        text += "{\"frame\": " + std::to_string(i) + ", \"key\": \"k" + std::to_string(i) + "\", \"down\": true}";
    }
    return text + "]";
}

void BM_ParseHundredThousandKeySteps(benchmark::State& state) {
    const std::string text = KeysScript(100000);
    for (auto _ : state) {
        qh::Script script;
        std::string error;
        if (!qh::Script::ParseText(text, script, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(script);
    }
}
BENCHMARK(BM_ParseHundredThousandKeySteps)->Unit(benchmark::kMillisecond);

// The input side of those frames: a new key down each frame, the old ones held.
void BM_HundredThousandDistinctKeysOneAFrame(benchmark::State& state) {
    std::vector<std::string> names;
    for (int i = 0; i < 100000; ++i) names.push_back("k" + std::to_string(i));
    for (auto _ : state) {
        qh::ProcessState::ResetAll();
        for (const std::string& name : names) {
            qh::Input::NewFrame();
            qh::Input::SetKey(name, true);
            benchmark::DoNotOptimize(qh::Input::GetKeyDown(name));
        }
    }
    qh::ProcessState::ResetAll();
}
BENCHMARK(BM_HundredThousandDistinctKeysOneAFrame)->Unit(benchmark::kMillisecond);

}  // namespace
