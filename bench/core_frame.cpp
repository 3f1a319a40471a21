/*
 * Measures the engine's own cost per frame in two worlds of 1000 objects, one with a minimal
 * Update on each object and one with a waiting coroutine on each, and reports heap allocations per
 * frame beside the time.
 */
#include <benchmark/benchmark.h>

#include "AllocationCounter.inc"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct Waiter : Component {
    Routine Loop() {
        // Never finishes, so the routine is still there to resume however many iterations the
        // benchmark runs.
        for (;;) co_await NextFrame{};
    }
};

void BM_EmptyFrame1000Objects(benchmark::State& state) {
    ProcessState::ResetAll();
    World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("o")->AddComponent<Ticker>();
    // Untimed frames before the count is read keep one-off allocations of the first frames out of
    // allocs/frame.
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);
    const auto before = bench::Allocations();
    for (auto _ : state) world.Frame(1.0f / 60);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EmptyFrame1000Objects);

void BM_Resume1000Routines(benchmark::State& state) {
    ProcessState::ResetAll();
    World world;
    for (int i = 0; i < 1000; ++i) {
        auto* w = world.CreateObject("w")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);
    const auto before = bench::Allocations();
    for (auto _ : state) world.Frame(1.0f / 60);
    // The count covers the whole process and keeps running, hence the difference; one allocation
    // per resume would read as 1000 here.
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Resume1000Routines);

}  // namespace
}  // namespace qh
