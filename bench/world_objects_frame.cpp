#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "AllocationCounter.inc"
#include "HeadlessGame.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "world/BreakGlassScript.h"
#include "world/DoorContrScript.h"
#include "world/EnemyOpenDoor.h"

namespace qh {
namespace {

// Level 1 as a headless run has it, with every door, padlock, pane and trigger live and
// the player's aim rays cast each frame. A body tagged "Enemy" walks to and fro through
// one door's volume, opening and closing it; every second the player's door swings the
// other way (argument 1: one door, as in play; 13: every door at once, the worst case).
// Each round of 500 timed frames starts from a freshly loaded level, past its first 6 s
// (the task banner), with a bottle flying at the window pane, so the break, the falling
// shards and their removal 8 s later are timed too. Loading, the first seconds and the
// throw are not timed. The two frames of the pane's events (the break adds the sound's
// source; the removal frees the shards) are counted apart from the steady ones.
void BM_LevelFrameWithWorldObjectsLive(benchmark::State& state) {
    bench::HeadlessGame game("qh-bench-world");
    World& world = game.world;
    auto frame = [&game] { game.Frame(); };

    std::vector<DoorContrScript*> doors;
    BreakGlassScript* glass = nullptr;
    GameObject* walker = nullptr;
    Vec3 walkA{0.0f}, walkB{0.0f};
    auto startRound = [&]() -> bool {
        SceneManager::LoadNow(world, "1");
        for (int i = 0; i < 370; ++i) frame();
        doors = world.FindComponents<DoorContrScript>();
        // The enemy's door is the first; the player's are the others.
        if (doors.size() > 1) doors.erase(doors.begin());
        doors.resize(std::min(doors.size(), static_cast<std::size_t>(state.range(0))));
        glass = world.FindComponent<BreakGlassScript>();
        auto* someDoor = world.FindComponent<EnemyOpenDoor>();
        GameObject* bottle = world.Find("Bottle");
        if (doors.empty() || !glass || !someDoor || !bottle) return false;
        // The enemy's stand-in crosses the first door's volume along the door's normal.
        const Transform& gate = someDoor->transform();
        walkA = gate.position() - gate.forward() * 2.5f;
        walkB = gate.position() + gate.forward() * 2.5f;
        world.BeginBatch();
        walker = world.CreateObject("Walker");
        walker->tag = "Enemy";
        walker->transform().SetPosition(walkA);
        auto* capsule = walker->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.7f;
        capsule->center = {0.0f, 0.85f, 0.0f};
        walker->AddComponent<Rigidbody>()->isKinematic = true;
        world.EndBatch();
        // The bottle, 1.2 m in front of the pane, thrown straight at it.
        const Vec3 reach = glass->GetComponent<BoxCollider>()->size;
        const Vec3 normal = reach.z < reach.x ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(1.0f, 0.0f, 0.0f);
        bottle->transform().SetPosition(glass->transform().position() - normal * 1.2f);
        auto* body = bottle->GetComponent<Rigidbody>();
        body->SetUseGravity(true);
        body->SetVelocity(normal * 8.0f);
        for (int i = 0; i < 5; ++i) frame();
        return true;
    };
    if (!startRound()) {
        state.SkipWithError("level 1 needs its doors, a pane and a bottle");
        return;
    }
    for (int i = 0; i < 500; ++i) frame();  // a whole untimed round first: buffers reach their size
    startRound();

    bench::FrameTimes frameUs(std::size_t{1} << 16);
    std::size_t steadyAllocations = 0, eventAllocations = 0, steadyFrames = 0, breaks = 0, removals = 0;
    int inRound = 0;
    for (auto _ : state) {
        if (inRound == 500) {
            state.PauseTiming();
            startRound();
            inRound = 0;
            state.ResumeTiming();
        }
        const bool wasBroken = glass->isBroken, hadShards = glass->brokenGlass.get() != nullptr;
        const auto allocsBefore = bench::Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        if (inRound % 60 == 0)
            for (DoorContrScript* d : doors) d->isOpen ? d->CloseDoor() : d->OpenDoor();
        const float along = static_cast<float>(inRound % 240) / 120.0f;  // 0..2: there and back
        walker->transform().SetPosition(walkA + (walkB - walkA) * (along < 1.0f ? along : 2.0f - along));
        frame();
        const auto t1 = std::chrono::steady_clock::now();
        const std::size_t allocs = bench::Allocations() - allocsBefore;
        const bool broke = glass->isBroken != wasBroken, removed = hadShards && !glass->brokenGlass.get();
        if (broke || removed) {
            breaks += broke;
            removals += removed;
            eventAllocations += allocs;
        } else {
            ++steadyFrames;
            steadyAllocations += allocs;
        }
        frameUs.Add(std::chrono::duration<double, std::micro>(t1 - t0).count());
        ++inRound;
    }
    state.counters["median_us"] = frameUs.Quantile(0.5);
    state.counters["allocs/frame"] = steadyFrames ? static_cast<double>(steadyAllocations) / steadyFrames : 0.0;
    state.counters["breaks"] = static_cast<double>(breaks);
    state.counters["removals"] = static_cast<double>(removals);
    state.counters["allocs/event"] =
        breaks + removals ? static_cast<double>(eventAllocations) / (breaks + removals) : 0.0;
}
BENCHMARK(BM_LevelFrameWithWorldObjectsLive)->Arg(1)->Arg(13)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
}  // namespace qh
