#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.inc"
#include "HeadlessGame.h"
#include "ShippedLevels.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "player/FirstPersonController.h"
#include "world/StickmanScript.h"

namespace qh {
namespace {

// Times chase frames: every `round` frames, outside the timing, `reset` puts the player and
// the enemy back on their marks, so every timed frame is a chase frame. Beside the frame time
// it counts the enemy's own rays and allocations by calling its per-frame steps once more
// between frames (`enemy_rays/frame` must read 2).
template <class Reset>
void TimeChase(benchmark::State& state, bench::HeadlessGame& game, FirstPersonController& player, StickmanScript& enemy,
               PhysicsWorld& physics, Reset&& reset, int round) {
    auto frame = [&game] { game.Frame(); };
    for (int r = 0; r < 12; ++r) {
        reset();
        for (int i = 0; i < round; ++i) frame();
    }
    bench::FrameTimes frameUs;
    std::size_t enemyAllocations = 0, chaseFrames = 0;
    std::uint64_t enemyRays = 0;
    const std::size_t allocations = bench::TimeFrames(state, frameUs, round, frame, reset, [&] {
        chaseFrames += enemy.isChasing && enemy.isAlerted;
        const std::uint64_t raysBefore = physics.raycastCount();
        const auto enemyAllocsBefore = bench::Allocations();
        enemy.Update();
        enemyAllocations += bench::Allocations() - enemyAllocsBefore;
        enemyRays += physics.raycastCount() - raysBefore;
    });
    const double frames = static_cast<double>(state.iterations());
    state.counters["median_us"] = frameUs.Quantile(0.5);
    state.counters["p99_us"] = frameUs.Quantile(0.99);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["enemy_rays/frame"] = static_cast<double>(enemyRays) / frames;
    state.counters["enemy_allocs/frame"] = static_cast<double>(enemyAllocations) / frames;
    state.counters["chase_frames"] = static_cast<double>(chaseFrames) / frames;
    state.counters["caught"] = player.state.isCaught ? 1.0 : 0.0;  // must stay 0
}

// The player, the enemy and the physics of a loaded level, or a skipped benchmark.
struct ChaseCast {
    FirstPersonController* player;
    StickmanScript* enemy;
    PhysicsWorld* physics;
};
std::optional<ChaseCast> FindCast(benchmark::State& state, World& world, const char* missing) {
    ChaseCast cast{world.FindComponent<FirstPersonController>(), world.FindComponent<StickmanScript>(),
                   world.GetService<PhysicsWorld>()};
    if (cast.player && cast.enemy && cast.physics) return cast;
    state.SkipWithError(missing);
    return std::nullopt;
}

// Level 1 as a headless run has it: the player runs west down the ground-floor corridor and
// the enemy, alerted, chases him from 8 m behind.
void BM_EnemyChasingTheRunningPlayer(benchmark::State& state) {
    bench::HeadlessGame game("qh-bench-enemy");
    World& world = game.world;
    game.Load("1");
    game.Frames(5);

    const std::optional<ChaseCast> cast = FindCast(state, world, "level 1 needs the player and the enemy");
    if (!cast) return;
    FirstPersonController* player = cast->player;
    StickmanScript* enemy = cast->enemy;
    PhysicsWorld* physics = cast->physics;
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
    TimeChase(state, game, *player, *enemy, *physics, reset, 50);
}
// One run: the scenes and types register once per process.
BENCHMARK(BM_EnemyChasingTheRunningPlayer)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The largest shipped level (found when the benchmark runs): the player stands in the
// enemy's sight along the longest clear line from where it starts, a few metres beyond its
// reach, and the enemy, having seen him, runs at him. Both go back before it catches him.
void BM_EnemyChasingOnTheLargestLevel(benchmark::State& state) {
    const bench::ShippedLevel largest = bench::LargestShippedLevel();
    bench::HeadlessGame game("qh-bench-enemy-largest");
    World& world = game.world;
    game.Load(largest.scene);
    game.Frames(5);
    const std::optional<ChaseCast> cast = FindCast(state, world, "the largest level needs the player and the enemy");
    if (!cast) return;
    FirstPersonController* player = cast->player;
    StickmanScript* enemy = cast->enemy;
    PhysicsWorld* physics = cast->physics;
    const Vec3 enemyMark = enemy->transform().position();
    Vec3 dir{0.0f, 0.0f, 1.0f};
    float clear = 0.0f;
    for (int i = 0; i < 16; ++i) {
        const float a = glm::radians(22.5f * static_cast<float>(i));
        const Vec3 d{std::sin(a), 0.0f, std::cos(a)};
        RaycastHit hit;
        const float free = physics->Raycast(enemyMark + Vec3(0, 1.5f, 0) + d * 0.6f, d, hit, 12.0f, kAllLayers)
                               ? hit.distance + 0.6f
                               : 12.6f;
        if (free > clear) {
            clear = free;
            dir = d;
        }
    }
    const float gap = std::min(clear - 1.0f, 9.0f);
    if (gap < StickmanScript::kCatchDistance + 1.0f) {
        state.SkipWithError("no clear line from the enemy's start");
        return;
    }
    const Vec3 playerMark = enemyMark + dir * gap;
    const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
    const Quat away = QuatFromEuler({0.0f, yaw, 0.0f});
    auto reset = [&] {
        player->transform().SetPositionAndRotation(playerMark, away);
        player->m_MouseLook.Init(player->transform(), player->m_ViewCamera->transform());
        enemy->agent->Warp(enemyMark);
        enemy->transform().SetRotation(away);
    };
    // From 9 m it closes to its catch distance in about a second: 30 frames stay short of it.
    TimeChase(state, game, *player, *enemy, *physics, reset, 30);
    state.counters["level"] = std::stod(largest.scene);
    state.counters["gap_m"] = gap;
}
BENCHMARK(BM_EnemyChasingOnTheLargestLevel)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
}  // namespace qh
