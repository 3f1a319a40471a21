#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/level/LevelScenes.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "support/GlobalState.h"
#include "support/RunGame.h"
#include "world/DoorContrScript.h"

namespace qh::test {

// A small level with the doors, padlock, pane and bed the world objects need:
// two rooms joined by a door in the north, a padlocked door south to the hall, and the
// hall's window in the south wall. Cells are 2 m; the player starts in the hall.
inline constexpr const char* kWorldFixtureLevel = R"(level = 2
[[floors]]
grid = '''
#########
#...#...#
#...D...#
#...#...#
###D#####
#.......#
#.......#
####W####
'''
things = [
  { kind = "player", cell = [3, 7], yaw = 0 },
  { kind = "padlock", cell = [4, 5] },
  { kind = "glass", cell = [5, 8] },
  { kind = "bottle", cell = [5, 7] },
  { kind = "bottle", cell = [7, 6] },
  { kind = "bed", cell = [2, 2], yaw = 90 },
]
)";

// The real game headless (every service, the real player and HUD) playing a level file
// the test writes. One physics step per frame.
class WorldTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    WorldTest() {
        ResetGameGlobals();
        Debug::Clear();
        world = MakeHeadlessGameWorld(dir.str(), store);
        ProcessState::ResetAll();
        SceneManager::Register("MainMenu", [](World&) {});
        SceneManager::Attach(*world);
    }
    ~WorldTest() override {
        world.reset();
        ProcessState::ResetAll();
        ResetGameGlobals();
    }

    void LoadLevel(const std::string& text = kWorldFixtureLevel) {
        const auto path = dir / "level.toml";
        WriteFile(path, text);
        std::string scene;
        LevelError error;
        ASSERT_TRUE(PlayLevelFileAsScene(path.string(), scene, error)) << error.ToString();
        ASSERT_TRUE(SceneManager::LoadNow(*world, scene));
        Frame();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Input::NewFrame();
            world->Frame(kDt);
        }
    }
    void Run(float seconds) { Frame(static_cast<int>(seconds / kDt + 0.5f)); }

    // The door in the doorway of a ground-floor cell (column, row counted from 1).
    DoorContrScript* DoorAt(int col, int row) const {
        GameObject* trigger = world->Find("DoorTrigger1_" + std::to_string(col) + "_" + std::to_string(row));
        return trigger ? trigger->GetComponentInChildren<DoorContrScript>() : nullptr;
    }

    // A body the doors take for the enemy: a kinematic capsule moved by code.
    GameObject* MakeWalker(Vec3 at, const std::string& tag = "Enemy") {
        world->BeginBatch();
        GameObject* o = world->CreateObject("Walker");
        o->tag = tag;
        o->transform().SetPosition(at);
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.7f;
        capsule->center = {0.0f, 0.85f, 0.0f};
        o->AddComponent<Rigidbody>()->isKinematic = true;
        world->EndBatch();
        return o;
    }
    // Walks the body in a straight line at 2 m/s, one physics step per frame.
    void WalkTo(GameObject* walker, Vec3 to) {
        for (;;) {
            const Vec3 at = walker->transform().position();
            const Vec3 d = to - at;
            const float step = 2.0f * kDt;
            if (glm::length(d) <= step) {
                walker->transform().SetPosition(to);
                Frame();
                return;
            }
            walker->transform().SetPosition(at + d / glm::length(d) * step);
            Frame();
        }
    }

    TempDir dir;
    std::unique_ptr<World> world;
    SettingsStore* store = nullptr;
};

}  // namespace qh::test
