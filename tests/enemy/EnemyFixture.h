#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/level/LevelScenes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "player/FirstPersonController.h"
#include "world/SoundContr.h"
#include "world/StickmanScript.h"
#include "support/GlobalState.h"
#include "support/RunGame.h"
#include "AssetDir.h"

namespace qh::test {

// A level file the test writes, played as scene "1" with the real player, HUD and enemy
// and every service of a headless run. One physics step per frame.
class EnemyTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    EnemyTest() {
        ResetGameGlobals();
        Debug::Clear();
        world = MakeHeadlessGameWorld(dir.str(), store);
        ProcessState::ResetAll();
        SceneManager::Register("MainMenu", [](World&) {});
        RegisterLevelScenes();
        SetLevelDirectory(dir.str());
        SceneManager::Attach(*world);
    }
    ~EnemyTest() override {
        world.reset();
        ProcessState::ResetAll();
        SetLevelDirectory(std::string(QH_ASSET_DIR) + "/levels");
        ResetGameGlobals();
    }

    // Writes the level as 1.toml, loads it and runs a few frames so every Start has run
    // and the agent stands on the navmesh.
    void Load(const std::string& toml) {
        WriteFile(dir / "1.toml", toml);
        ASSERT_TRUE(SceneManager::LoadNow(*world, "1"));
        enemy = world->FindComponent<StickmanScript>();
        player = world->FindComponent<FirstPersonController>();
        ASSERT_NE(enemy, nullptr);
        ASSERT_NE(player, nullptr);
        Frame(3);
        ASSERT_TRUE(enemy->agent->isOnNavMesh());
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Input::NewFrame();
            world->Frame(kDt);
        }
    }
    void Run(float seconds) { Frame(static_cast<int>(std::lround(seconds / kDt))); }

    // Stands the enemy exactly there, facing yaw degrees (0 = +z, 90 = +x).
    void PlaceEnemy(Vec3 at, float yaw) {
        ASSERT_TRUE(enemy->agent->Warp(at));
        enemy->transform().SetRotation(QuatFromEuler({0.0f, yaw, 0.0f}));
    }
    // The physics takes moved transforms at its next step; a step of no time takes them now,
    // also while the time scale is 0.
    void PlacePlayer(Vec3 at) {
        player->transform().SetPosition(at);
        world->GetService<PhysicsWorld>()->OnPhysicsStep(0.0f);
    }
    // Nothing moves or counts down, but every Update still runs: positions stay exact.
    static void Freeze() { Time::SetTimeScale(0.0f); }
    static void Thaw() { Time::SetTimeScale(1.0f); }

    Vec3 EnemyAt() const { return enemy->transform().position(); }
    float WalkSpeed() const { return enemy->animationController->GetFloat("WalkSpeed"); }
    bool Dizzy() const { return enemy->animationController->GetBool("Dizzy"); }
    bool CatchShown() const { return enemy->catchObject->activeSelf(); }
    std::string Music() const {
        const AudioSource* s = enemy->soundController->source;
        return s->isPlaying() && s->clip ? s->clip->name() : "(silent)";
    }
    // Active or not.
    GameObject* Named(const std::string& name) const {
        for (const auto& o : world->objects())
            if (o->name == name && !o->destroyed()) return o.get();
        return nullptr;
    }
    int Logged(const std::string& line) const {
        int n = 0;
        for (const auto& l : Debug::Lines()) n += l == line;
        return n;
    }

    // A point at height y about `distance` from `from` along the horizontal `direction`,
    // nudged by a few float steps until the distance in floats is exactly `distance` (the
    // enemy compares with <).
    static Vec3 ExactlyAway(Vec3 from, Vec3 direction, float distance, float y) {
        const float dy = y - from.y;
        const Vec3 flat = glm::normalize(Vec3(direction.x, 0.0f, direction.z));
        Vec3 base = from + flat * std::sqrt(distance * distance - dy * dy);
        base.y = y;
        for (int i = 0; i <= 40; ++i)
            for (int j = 0; j <= 40; ++j) {
                Vec3 p = base;
                p.x = Step(p.x, i - 20);
                p.z = Step(p.z, j - 20);
                if (glm::distance(from, p) == distance) return p;
            }
        ADD_FAILURE() << "no float point exactly " << distance << " away";
        return base;
    }
    static float Step(float v, int steps) {
        for (; steps > 0; --steps) v = std::nextafter(v, INFINITY);
        for (; steps < 0; ++steps) v = std::nextafter(v, -INFINITY);
        return v;
    }

    // A loose item flying towards the enemy's side from just outside its trigger volume, so
    // it enters in the next physics step. The upward part cancels one step of gravity: the
    // item meets the enemy at `speed` exactly.
    Rigidbody* ThrowAtEnemy(float speed, bool gravity = true, const std::string& tag = "Pick") {
        GameObject* item = world->CreateObject("Bottle");
        item->tag = tag;
        const Vec3 side = -glm::round(enemy->transform().right());  // exact, for an enemy facing along an axis
        item->transform().SetPosition(EnemyAt() + Vec3(0.0f, 1.2f, 0.0f) + side * 0.66f);
        item->transform().SetLocalScale(Vec3(0.15f));
        item->AddComponent<BoxCollider>();
        auto* body = item->AddComponent<Rigidbody>();
        body->mass = 0.4f;
        body->SetUseGravity(gravity);
        body->SetVelocity(-side * speed + Vec3(0.0f, gravity ? 9.81f * kDt : 0.0f, 0.0f));
        return body;
    }

    TempDir dir;
    std::unique_ptr<World> world;
    SettingsStore* store = nullptr;
    StickmanScript* enemy = nullptr;
    FirstPersonController* player = nullptr;
};

// A level text with more things at the end of its last things list.
inline std::string WithThings(const std::string& level, const std::string& things) {
    const std::size_t end = level.rfind(']');
    return level.substr(0, end) + things + "\n" + level.substr(end);
}

// One storey, 32 × 16 m inside; the player starts behind the enemy, out of its sight.
inline const char* kOpenHall = R"(
level = 1
[[floors]]
grid = '''
#################
#...............#
#...............#
#...............#
#...............#
#...............#
#...............#
#...............#
#################
'''
things = [
  { kind = "player", pos = [3.0, 9.0] },
  { kind = "enemy", pos = [17.0, 9.0], yaw = 90 },
]
)";

}  // namespace qh::test
