#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "platform/settings/SettingsStore.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Every heap allocation of the process is counted, so the loop can show it makes none.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// The main menu writes the music volume every frame; the key already exists by then.
static void BM_SetFloatExistingKey(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "qh-bench-settings-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a temporary directory");
        return;
    }
    {
        qh::SettingsStore store(dir);
        store.SetFloat("MusicVolume", 1.0f);
        float value = 0.0f;
        const long before = g_allocations.load(std::memory_order_relaxed);
        for (auto _ : state) {
            store.SetFloat("MusicVolume", value);
            value = value == 0.0f ? 0.5f : 0.0f;  // a real change every time
            benchmark::ClobberMemory();
        }
        const long allocations = g_allocations.load(std::memory_order_relaxed) - before;
        state.counters["allocations"] = static_cast<double>(allocations);
        benchmark::DoNotOptimize(store.GetFloat("MusicVolume"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SetFloatExistingKey)->Repetitions(9)->ReportAggregatesOnly(true);
