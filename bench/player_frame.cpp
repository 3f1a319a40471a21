#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "AllocationCounter.inc"
#include "content/wiring/Wiring.h"
#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/core/RunOptions.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "player/FirstPersonController.h"

namespace qh {
namespace {

// The greybox level as a headless run has it, the player running ahead and a bottle it
// has just thrown in flight. Every 50 frames, outside the timing, the player goes back
// to its start and throws the bottle again, so every timed frame has both going on.
void BM_PlayerFrameRunningWithABottleInFlight(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "qh-bench-player";
    std::filesystem::create_directories(dir);
    Application::SetHeadless(true);
    Random::InitState(1);
    Time::ResetForTests();
    RegisterAllTypes();
    RegisterAllScenes();
    RunOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    World world;
    world.AddService(std::make_unique<SettingsStore>(options.dataDir));
    InstallAllServices(world, options);
    SceneManager::Attach(world);
    SceneManager::LoadNow(world, "1");
    const float dt = options.frameDt;
    auto frame = [&world, dt] {
        Input::NewFrame();
        world.Frame(dt);
    };
    for (int i = 0; i < 5; ++i) frame();
    // The enemy would come and catch a player who stays by the start; its own frame is
    // measured in enemy_frame.
    if (GameObject* enemy = world.Find("Enemy")) enemy->SetActive(false);

    auto* player = world.FindComponent<FirstPersonController>();
    GameObject* bottle = world.Find("Bottle");
    if (!player || !bottle || !bottle->GetComponent<Rigidbody>()) {
        state.SkipWithError("level 1 needs the player and a bottle");
        return;
    }
    const Vec3 start = player->transform().position();
    player->RunButtonDown();
    auto rethrow = [&] {
        player->transform().SetPosition(start);
        player->state.stamina = player->tuning.fullStamina;  // keeps it at the run speed
        player->state.targetItem = bottle;
        player->PickUpItem();
        player->state.throwPower = FirstPersonController::kThrowPowerTop;
        player->DropItem();
    };
    for (int round = 0; round < 12; ++round) {
        rethrow();
        for (int i = 0; i < 50; ++i) frame();
    }

    std::vector<double> frameUs;
    frameUs.reserve(1 << 20);
    std::size_t allocations = 0;
    int inRound = 0;
    for (auto _ : state) {
        if (inRound++ == 50) {
            state.PauseTiming();
            rethrow();
            inRound = 1;
            state.ResumeTiming();
        }
        const auto allocsBefore = bench::Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const auto t1 = std::chrono::steady_clock::now();
        allocations += bench::Allocations() - allocsBefore;
        if (frameUs.size() < frameUs.capacity()) frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::nth_element(frameUs.begin(), frameUs.begin() + frameUs.size() / 2, frameUs.end());
    state.counters["median_us"] = frameUs.empty() ? 0.0 : frameUs[frameUs.size() / 2];
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["speed"] = player->results.currentSpeed;
}
// One run: the scenes and types register once per process.
BENCHMARK(BM_PlayerFrameRunningWithABottleInFlight)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
}  // namespace qh
