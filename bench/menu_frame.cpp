#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocationCounter.inc"
#include "HeadlessGame.h"
#include "content/wiring/Wiring.h"
#include "flow/MenuScript.h"
#include "flow/SettingsKeys.h"
#include "platform/core/Application.h"
#include "platform/core/ProcessState.h"
#include "platform/core/RunOptions.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/UiSystem.h"

namespace qh {
namespace {

// The real main menu, headless, its first frames run.
struct Menu {
    Menu() {
        game.Load("MainMenu");
        game.Frames(5);
        menu = world.FindComponent<MenuScript>();
    }
    bench::HeadlessGame game{"qh-bench-menu"};
    World& world = game.world;
    SettingsStore* store = game.store;
    UiSystem* ui = world.GetService<UiSystem>();
    MenuScript* menu = nullptr;
};

// A language chosen with the options window open: every text in it takes the new language
// and the draw list is built again with the new words.
void BM_SwitchLanguageWithTheOptionsOpen(benchmark::State& state) {
    Menu m;
    m.menu->OpenOptionsWindow();
    m.ui->Refresh();
    int language = 0;
    for (auto _ : state) {
        language = (language + 1) % 10;
        m.menu->SetLanguage(language);
        m.ui->Refresh();
        benchmark::DoNotOptimize(m.ui->drawList().vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(m.ui->drawList().vertices.size());
}
BENCHMARK(BM_SwitchLanguageWithTheOptionsOpen)->Repetitions(5)->ReportAggregatesOnly(true);

// The menu's every-frame music step (mute check, settings write, source volume).
void BM_MenuMusicStep(benchmark::State& state) {
    Menu m;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = bench::Allocations();
        m.menu->Update();
        allocations += bench::Allocations() - before;
    }
    state.counters["allocs/iter"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuMusicStep)->Repetitions(5)->ReportAggregatesOnly(true);

// The settings write alone, to tell the step's own cost from the store's.
void BM_MusicVolumeWrite(benchmark::State& state) {
    Menu m;
    float v = 0.5f;
    for (auto _ : state) {
        v = v > 0.9f ? 0.1f : v + 0.01f;
        m.store->SetFloat(keys::kMusicVolume, v);
    }
}
BENCHMARK(BM_MusicVolumeWrite)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qh
