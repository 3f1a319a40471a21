#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "AllocationCounter.inc"
#include "content/wiring/Wiring.h"
#include "platform/core/Application.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/RunOptions.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "player/FirstPersonController.h"
#include "world/StickmanScript.h"

namespace qh {
namespace {

// Level 1 as a headless run has it: the player runs west down the ground-floor corridor and
// the enemy, alerted, chases him from 8 m behind. Every 50 frames, outside the timing, both
// go back to their marks, so every timed frame is a chase frame. Beside the frame time it
// counts the enemy's own rays and allocations by calling its per-frame steps once more
// between frames (`enemy_rays/frame` must read 2).
void BM_EnemyChasingTheRunningPlayer(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "qh-bench-enemy";
    std::filesystem::create_directories(dir);
    Application::SetHeadless(true);
    Random::InitState(1);
    ProcessState::ResetAll();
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

    auto* player = world.FindComponent<FirstPersonController>();
    auto* enemy = world.FindComponent<StickmanScript>();
    auto* physics = world.GetService<PhysicsWorld>();
    if (!player || !enemy || !physics) {
        state.SkipWithError("level 1 needs the player and the enemy");
        return;
    }
    // North of the crate that stands in the corridor.
    const Vec3 playerMark{26.0f, 0.0f, 14.2f}, enemyMark{34.0f, 0.0f, 14.2f};
    const Quat west = QuatFromEuler({0.0f, -90.0f, 0.0f});
    player->RunButtonDown();
    auto reset = [&] {
        player->transform().SetPositionAndRotation(playerMark, west);
        player->m_MouseLook.Init(player->transform(), player->m_ViewCamera->transform());  // the look turns from here
        player->state.stamina = player->tuning.fullStamina;  // keeps it at the run speed
        enemy->agent->Warp(enemyMark);
        enemy->transform().SetRotation(west);
    };
    for (int round = 0; round < 12; ++round) {
        reset();
        for (int i = 0; i < 50; ++i) frame();
    }

    std::vector<double> frameUs;
    frameUs.reserve(1 << 20);
    std::size_t allocations = 0, enemyAllocations = 0, chaseFrames = 0;
    std::uint64_t enemyRays = 0;
    int inRound = 0;
    for (auto _ : state) {
        if (inRound++ == 50) {
            state.PauseTiming();
            reset();
            inRound = 1;
            state.ResumeTiming();
        }
        const auto allocsBefore = bench::Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const auto t1 = std::chrono::steady_clock::now();
        allocations += bench::Allocations() - allocsBefore;
        if (frameUs.size() < frameUs.capacity()) frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());

        state.PauseTiming();
        chaseFrames += enemy->isChasing && enemy->isAlerted;
        const std::uint64_t raysBefore = physics->raycastCount();
        const auto enemyAllocsBefore = bench::Allocations();
        enemy->Update();
        enemyAllocations += bench::Allocations() - enemyAllocsBefore;
        enemyRays += physics->raycastCount() - raysBefore;
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    std::nth_element(frameUs.begin(), frameUs.begin() + frameUs.size() / 2, frameUs.end());
    state.counters["median_us"] = frameUs.empty() ? 0.0 : frameUs[frameUs.size() / 2];
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["enemy_rays/frame"] = static_cast<double>(enemyRays) / frames;
    state.counters["enemy_allocs/frame"] = static_cast<double>(enemyAllocations) / frames;
    state.counters["chase_frames"] = static_cast<double>(chaseFrames) / frames;
    state.counters["caught"] = player->state.isCaught ? 1.0 : 0.0;  // must stay 0: he outruns it
}
// One run: the scenes and types register once per process.
BENCHMARK(BM_EnemyChasingTheRunningPlayer)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
}  // namespace qh
