// The world of our side-by-side physics comparison, built on our physics: a floor, 400
// walls, 70 loose boxes of which the last ten are thrown, and a character capsule walked
// through the character controller for 3000 steps of 1/60 s. `us_per_step` is the time per
// step over the whole run, the set-up left out, to be set against the peer's time per frame
// for the same world. Goal: at most 0.3 of the peer's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "AllocationCounter.inc"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

constexpr int kSteps = 3000;

// Step f moves the capsule with the velocity (4.2 sin 0.01f, -9.8, 4.2 cos 0.01f).
struct Walker : Component {
    void FixedUpdate() override {
        const float a = 0.01f * static_cast<float>(step++);
        body->Move(Vec3(4.2f * std::sin(a), -9.8f, 4.2f * std::cos(a)) * Time::fixedDeltaTime());
    }
    CharacterBody* body = nullptr;
    int step = 0;
};

struct AnchorWorld {
    AnchorWorld() {
        ProcessState::ResetAll();
        world.AddService(std::make_unique<PhysicsWorld>());
        auto solid = [&](Vec3 centre, Vec3 size) {
            GameObject* o = world.CreateObject("Static");
            o->transform().SetPosition(centre);
            o->AddComponent<BoxCollider>()->size = size;
            return o;
        };
        solid(Vec3(0.0f, -0.5f, 0.0f), Vec3(80.0f, 1.0f, 80.0f));
        for (int i = 0; i < 400; ++i)
            solid(Vec3(static_cast<float>((i % 20) * 4 - 38), 1.5f, static_cast<float>((i / 20) * 4 - 38)),
                  Vec3(1.0f, 3.0f, 0.2f));
        for (int i = 0; i < 70; ++i) {
            const bool thrown = i >= 60;
            GameObject* o = solid(
                Vec3(static_cast<float>(i % 10 - 3), 0.15f + (thrown ? 2.0f : 0.0f), static_cast<float>(i / 10 - 1)),
                Vec3(0.3f));
            auto* rb = o->AddComponent<Rigidbody>();
            if (thrown) rb->SetVelocity(Vec3(3.0f, 4.0f, 1.0f));
        }
        GameObject* player = world.CreateObject("Player");
        player->transform().SetPosition(Vec3(1.0f, 1.0f, 1.0f));
        auto* body = player->AddComponent<CharacterBody>();
        body->radius = 0.4f;
        body->height = 1.8f;  // 1.0 m between the centres of the caps
        body->center = Vec3(0.0f);
        player->AddComponent<Walker>()->body = body;
    }
    World world;
};

void BM_AnchorWorld3000Steps(benchmark::State& state) {
    double seconds = 0.0;
    std::size_t allocations = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto anchor = std::make_unique<AnchorWorld>();
        state.ResumeTiming();
        const auto allocsBefore = bench::Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < kSteps; ++f) anchor->world.Frame(Time::fixedDeltaTime());  // one step each
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocations += bench::Allocations() - allocsBefore;
        steps += kSteps;
        state.PauseTiming();
        anchor.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_step"] = seconds * 1e6 / static_cast<double>(steps);
    state.counters["allocs/step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(BM_AnchorWorld3000Steps)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace qh
