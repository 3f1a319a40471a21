#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "AllocationCounter.h"
#include "content/wiring/Wiring.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/RunOptions.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"

// The game as a headless run of the binary builds it, and the per-frame figures the frame
// benchmarks report, so each benchmark holds only what it sets up and measures.
namespace qh::bench {

class HeadlessGame {
public:
    // dirName: the run's data folder under the system's temp folder. `tune` may change the
    // run's options (e.g. ask for the offscreen renderer) before the services are installed.
    template <class Tune>
    HeadlessGame(const char* dirName, Tune&& tune) : options(Prepare(dirName)) {
        tune(options);
        store = world.AddService(std::make_unique<SettingsStore>(options.dataDir));
        InstallAllServices(world, options);
        SceneManager::Attach(world);
    }
    explicit HeadlessGame(const char* dirName) : HeadlessGame(dirName, [](RunOptions&) {}) {}

    void Load(const std::string& scene) { SceneManager::LoadNow(world, scene); }
    void Frame() {
        Input::NewFrame();
        world.Frame(options.frameDt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    RunOptions options;
    World world;
    SettingsStore* store = nullptr;

private:
    static RunOptions Prepare(const char* dirName) {
        const auto dir = std::filesystem::temp_directory_path() / dirName;
        std::filesystem::create_directories(dir);
        Application::SetHeadless(true);
        Debug::SetEcho(false);
        Random::InitState(1);
        ProcessState::ResetAll();
        RegisterAllTypes();
        RegisterAllScenes();
        RunOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        return options;
    }
};

// Wall time and heap allocations of one call. Under `valgrind --tool=callgrind
// --collect-atstart=no` only the measured calls are counted, so instructions per frame are
// the total over the iterations.
struct Sample {
    double us = 0.0;
    std::size_t allocations = 0;
};
template <class F>
Sample Measure(F&& f) {
    const std::size_t allocationsBefore = Allocations();
    const auto t0 = std::chrono::steady_clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    f();
    CALLGRIND_TOGGLE_COLLECT;
    const auto t1 = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::micro>(t1 - t0).count(), Allocations() - allocationsBefore};
}

// Frame times kept without allocating inside the timed loop (room is made up front).
class FrameTimes {
public:
    explicit FrameTimes(std::size_t room = std::size_t{1} << 20) { us_.reserve(room); }
    void Add(double us) {
        if (us_.size() < us_.capacity()) us_.push_back(us);
    }
    // q in 0..1 of the sorted times: 0.5 the median, 0.99 the 99th percentile, 1 the worst.
    double Quantile(double q) {
        if (us_.empty()) return 0.0;
        std::sort(us_.begin(), us_.end());
        return us_[static_cast<std::size_t>(q * static_cast<double>(us_.size() - 1))];
    }

private:
    std::vector<double> us_;
};

// Times `frame` once per benchmark iteration. Every `round` iterations (never when it is 0)
// `reset` runs first, outside the timing; `between`, when given, runs untimed after each frame.
// Returns the heap allocations of the timed frames.
template <class Frame, class Reset, class Between = std::nullptr_t>
std::size_t TimeFrames(benchmark::State& state, FrameTimes& times, int round, Frame&& frame, Reset&& reset,
                       Between&& between = nullptr) {
    std::size_t allocations = 0;
    int inRound = 0;
    for (auto _ : state) {
        if (round > 0 && inRound++ == round) {
            state.PauseTiming();
            reset();
            inRound = 1;
            state.ResumeTiming();
        }
        const Sample s = Measure(frame);
        allocations += s.allocations;
        times.Add(s.us);
        if constexpr (!std::is_same_v<std::decay_t<Between>, std::nullptr_t>) {
            state.PauseTiming();
            between();
            state.ResumeTiming();
        }
    }
    return allocations;
}

}  // namespace qh::bench
