#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.inc"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"

// Goals: one physics step under 200 µs with no heap allocation once warm; a ray cast under 2 µs.
namespace qh {
namespace {

// Walks the player in circles like the real controller: a ground probe, then one Move.
struct Walker : Component {
    void FixedUpdate() override {
        const float dt = Time::fixedDeltaTime();
        const float t = static_cast<float>(Time::time());
        Vec3 dir{std::cos(t * 1.4f), 0.0f, std::sin(t * 1.4f)};
        RaycastHit ground;
        if (Physics::SphereCast(transform().TransformPoint(body->center), body->radius, -kUp, ground,
                                body->height * 0.5f, kAllLayers))
            dir = glm::normalize(dir - ground.normal * glm::dot(dir, ground.normal));
        vy = body->isGrounded() ? -10.0f : vy - 19.6f * dt;
        body->Move((dir * 4.2f + Vec3(0.0f, vy, 0.0f)) * dt);
    }
    CharacterBody* body = nullptr;
    float vy = 0.0f;
};

// Keeps a body circling without gravity so it never comes to rest.
struct Circler : Component {
    void FixedUpdate() override {
        const float t = static_cast<float>(Time::time()) + phase;
        rb->SetVelocity(Vec3(std::cos(t), 0.0f, std::sin(t)) * 1.5f);
    }
    Rigidbody* rb = nullptr;
    float phase = 0.0f;
};

// The agent's collider, moved by code.
struct Patrol : Component {
    void FixedUpdate() override {
        const float t = static_cast<float>(Time::time());
        transform().SetPosition(Vec3(10.0f + 6.0f * std::sin(t * 0.5f), 0.0f, 20.0f));
    }
};

// A level-sized world: 400 static boxes (floors, walls, pillars), 60 loose bodies at rest,
// 10 moving ones, the player's character body, an agent's kinematic capsule, a few triggers.
// The movers keep to their own part of the level, so the loose bodies stay asleep.
struct Level {
    Level() {
        ProcessState::ResetAll();
        physics = world.AddService(std::make_unique<PhysicsWorld>());
        auto box = [&](Vec3 p, Vec3 s) {
            GameObject* o = world.CreateObject("Static");
            o->transform().SetPosition(p);
            o->AddComponent<BoxCollider>()->size = s;
        };
        box(Vec3(20.0f, -0.5f, 20.0f), Vec3(60.0f, 1.0f, 60.0f));
        for (int i = 1; i < 400; ++i) {
            const float x = static_cast<float>(i % 20) * 3.0f - 8.0f, z = static_cast<float>(i / 20) * 3.0f - 8.0f;
            if (i % 3 == 0)
                box(Vec3(x, 1.5f, z), Vec3(0.4f, 3.0f, 0.4f));
            else if (i % 3 == 1)
                box(Vec3(x, 1.5f, z), Vec3(2.5f, 3.0f, 0.2f));
            else
                box(Vec3(x, 3.1f, z), Vec3(3.0f, 0.2f, 3.0f));
        }
        for (int i = 0; i < 60; ++i) {
            GameObject* o = world.CreateObject("Loose");
            o->transform().SetPosition(
                Vec3(1.5f + static_cast<float>(i % 10) * 3.0f, 0.25f, 1.5f + static_cast<float>(i / 10) * 3.0f));
            o->AddComponent<BoxCollider>()->size = Vec3(0.5f);
            o->AddComponent<Rigidbody>();
        }
        for (int i = 0; i < 10; ++i) {
            GameObject* o = world.CreateObject("Moving");
            o->transform().SetPosition(Vec3(1.5f + static_cast<float>(i) * 3.0f, 1.0f, 27.0f));
            o->AddComponent<SphereCollider>()->radius = 0.2f;
            auto* rb = o->AddComponent<Rigidbody>();
            rb->useGravity = false;
            auto* c = o->AddComponent<Circler>();
            c->rb = rb;
            c->phase = static_cast<float>(i);
        }
        for (int i = 0; i < 8; ++i) {
            GameObject* o = world.CreateObject("Trigger");
            o->transform().SetPosition(Vec3(static_cast<float>(i) * 4.0f, 1.0f, 21.0f));
            auto* t = o->AddComponent<BoxCollider>();
            t->size = Vec3(2.0f);
            t->isTrigger = true;
        }
        GameObject* player = world.CreateObject("Player");
        player->transform().SetPosition(Vec3(13.5f, 0.1f, 21.0f));
        auto* walker = player->AddComponent<Walker>();
        walker->body = player->AddComponent<CharacterBody>();
        GameObject* agent = world.CreateObject("Enemy");
        auto* capsule = agent->AddComponent<CapsuleCollider>();
        capsule->center = Vec3(0.0f, 1.0f, 0.0f);
        capsule->kinematic = true;
        agent->AddComponent<Patrol>();
        for (int i = 0; i < 300; ++i) world.Frame(Time::fixedDeltaTime());  // the loose bodies settle and sleep
    }
    World world;
    PhysicsWorld* physics = nullptr;
};

void BM_PhysicsStep(benchmark::State& state) {
    Level level;  // the physics hands Bullet's allocations to operator new, so they are counted
    int asleep = 0;
    for (const auto& o : level.world.objects())
        if (auto* rb = o->GetComponent<Rigidbody>()) asleep += rb->IsSleeping() ? 1 : 0;
    const auto before = bench::Allocations();
    for (auto _ : state) level.world.Frame(Time::fixedDeltaTime());  // exactly one physics step
    const auto allocations = bench::Allocations() - before;          // before the counters map allocates
    state.counters["asleep"] = static_cast<double>(asleep);
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Level level;
    struct Ray {
        Vec3 origin, dir;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 256; ++i) {
        const float a = static_cast<float>(i) * 2.399f;  // golden-angle spread of directions
        rays.push_back({Vec3(2.0f + static_cast<float>(i % 16) * 2.0f, 1.0f + static_cast<float>(i % 3) * 0.3f,
                             2.0f + static_cast<float>(i / 16) * 2.0f),
                        glm::normalize(Vec3(std::cos(a), 0.05f * std::sin(a * 3.0f), std::sin(a)))});
    }
    size_t i = 0, hits = 0;
    const auto before = bench::Allocations();
    for (auto _ : state) {
        const Ray& r = rays[i++ & 255];
        RaycastHit hit;
        hits += Physics::Raycast(r.origin, r.dir, hit, 30.0f) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    const auto allocations = bench::Allocations() - before;
    state.counters["allocs/ray"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["hit rate"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace qh
