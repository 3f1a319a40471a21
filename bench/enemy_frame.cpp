#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "AllocationCounter.inc"
#include "HeadlessGame.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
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
    bench::HeadlessGame game("qh-bench-enemy");
    World& world = game.world;
    game.Load("1");
    auto frame = [&game] { game.Frame(); };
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
        player->state.stamina = player->tuning.fullStamina;                                // keeps it at the run speed
        enemy->agent->Warp(enemyMark);
        enemy->transform().SetRotation(west);
    };
    for (int round = 0; round < 12; ++round) {
        reset();
        for (int i = 0; i < 50; ++i) frame();
    }

    bench::FrameTimes frameUs;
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
        const bench::Sample s = bench::Measure(frame);
        allocations += s.allocations;
        frameUs.Add(s.us);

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
    state.counters["median_us"] = frameUs.Quantile(0.5);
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
