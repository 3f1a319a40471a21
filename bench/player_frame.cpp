#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "AllocationCounter.inc"
#include "HeadlessGame.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "flow/UIControls.h"
#include "platform/render/Camera.h"
#include "player/FirstPersonController.h"
#include "world/BreakGlassScript.h"

namespace qh {
namespace {

// The greybox level as a headless run has it, the player running ahead and a bottle it
// has just thrown in flight. Every 50 frames, outside the timing, the player goes back
// to its start and throws the bottle again, so every timed frame has both going on.
void BM_PlayerFrameRunningWithABottleInFlight(benchmark::State& state) {
    bench::HeadlessGame game("qh-bench-player");
    World& world = game.world;
    game.Load("1");
    auto frame = [&game] { game.Frame(); };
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
    player->state.isHidden = true;  // the enemy patrols on but never ends the run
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

    bench::FrameTimes frameUs;
    const std::size_t allocations = bench::TimeFrames(state, frameUs, 50, frame, rethrow);
    state.counters["median_us"] = frameUs.Quantile(0.5);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["speed"] = player->results.currentSpeed;
}
// One run: the scenes and types register once per process.
BENCHMARK(BM_PlayerFrameRunningWithABottleInFlight)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Level 1 with everything live: the player, holding the key, faces the padlocked front
// door, so the pick-up, door and padlock rays all hit each frame and the padlock's button
// is shown; the door swings open and shut every 40 frames; a bottle dropped into the
// upstairs pane breaks it before the timing starts, so its shards fall during it; the
// enemy patrols and every door volume, food item and floor trigger is in place.
void BM_LevelOneFrameWithEverythingLive(benchmark::State& state) {
    bench::HeadlessGame game("qh-bench-level1-live");
    World& world = game.world;
    game.Load("1");
    auto frame = [&game] { game.Frame(); };
    for (int i = 0; i < 5; ++i) frame();

    auto* player = world.FindComponent<FirstPersonController>();
    GameObject* padlock = world.Find("Padlock");
    GameObject* glass = world.Find("Glass");
    GameObject* bottle = world.Find("Bottle");
    if (!player || !padlock || !glass || !bottle) {
        state.SkipWithError("level 1 needs the player, the padlock, a pane and a bottle");
        return;
    }
    // The pane breaks as a dropped bottle falls through it; the shards keep falling after.
    bottle->transform().SetPosition(glass->transform().position() + Vec3(0.0f, 1.0f, 0.0f));
    for (int i = 0; i < 30; ++i) frame();

    player->state.hasKey = true;
    player->state.isHidden = true;  // the enemy patrols on but never ends the level
    const Vec3 lock = padlock->transform().position();
    player->transform().SetPositionAndRotation(Vec3(lock.x + 1.4f, 0.08f, lock.z), QuatFromEuler({0.0f, -90.0f, 0.0f}));
    Transform& eye = player->m_ViewCamera->transform();
    const Vec3 d = lock - eye.position();
    eye.SetLocalRotation(QuatFromEuler({glm::degrees(std::atan2(-d.y, glm::length(Vec2(d.x, d.z)))), 0.0f, 0.0f}));
    player->m_MouseLook.Init(player->transform(), eye);
    for (int i = 0; i < 3; ++i) frame();
    if (!player->state.lockListenerAdded || !player->state.doorListenerAdded) {
        state.SkipWithError("the padlock and its door are not in view");
        return;
    }

    bench::FrameTimes frameUs;
    std::size_t allocations = 0;
    int inRound = 0;
    for (auto _ : state) {
        if (inRound++ == 40) {
            player->ControlDoor();  // the leaf swings and the door sound plays
            inRound = 1;
        }
        const bench::Sample s = bench::Measure(frame);
        allocations += s.allocations;
        frameUs.Add(s.us);
    }
    state.counters["median_us"] = frameUs.Quantile(0.5);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["lockShown"] = player->ui->lockButtonHolder->activeSelf() ? 1.0 : 0.0;
}
BENCHMARK(BM_LevelOneFrameWithEverythingLive)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
}  // namespace qh
