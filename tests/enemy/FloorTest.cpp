/*
 * Walks the player up a real stair and checks that the floor numbers and the above and below
 * indicators follow, then that the minimap camera hangs over the player. Movement comes from a
 * virtual axis that the tests hold and let go, so controller, physics and floor triggers all take
 * part. The floor numbers are static members, which is why they outlive a level load until the new
 * level's triggers overwrite them.
 */
#include <deque>

#include "enemy/EnemyFixture.h"
#include "platform/input/CrossPlatformInput.h"
#include "platform/input/TouchControls.h"
#include "platform/input/VirtualAxis.h"
#include "world/MinimapCameraScript.h"

namespace qh::test {
namespace {

// A stair climbing north in the west room of two storeys; the enemy shut in the east room
// downstairs.
constexpr const char* kStairHouse = R"(
level = 1
[[floors]]
grid = '''
###########
#.....#...#
#.^...#...#
#.^...#...#
#.^...#...#
#.....#...#
###########
'''
things = [
  { kind = "player", cell = [3, 6], yaw = 0 },
  { kind = "enemy", cell = [9, 3], yaw = 180 },
]
[[floors]]
grid = '''
###########
#.....#...#
#.~...#...#
#.~...#...#
#.~...#...#
#.....#...#
###########
'''
things = []
)";

class FloorTest : public EnemyTest {
protected:
    // The first use of a name stores an axis and registers its address with both input systems;
    // later calls change the value in place. Setting "Vertical" to 1 and then to 0 therefore
    // leaves one registered axis, now at rest.
    void Axis(const std::string& name, float value) {
        for (auto& a : axes_)
            if (a.name == name) {
                a.value = value;
                return;
            }
        axes_.push_back(VirtualAxis{name, value});
        CrossPlatformInput::RegisterVirtualAxis(&axes_.back());
        TouchControls::RegisterVirtualAxis(&axes_.back());
    }
    // The lookup also finds inactive objects, so a hidden indicator gives false. The name must
    // exist in the level, because the result is used without a null check.
    bool Shown(const char* indicator) const { return Named(indicator)->activeSelf(); }

private:
    // A deque, because push_back leaves its elements where they are and the input systems are
    // given pointers to them; a vector could move them as it grows.
    std::deque<VirtualAxis> axes_;
};

TEST_F(FloorTest, ClimbingTheStairShowsTheEnemyBelowAndTheNumbersOutliveTheNextLoad) {
    Load(kStairHouse);
    ASSERT_NE(Named("EnemyArrow"), nullptr);
    EXPECT_EQ(MinimapCameraScript::playerFloor, 1);
    EXPECT_EQ(MinimapCameraScript::enemyFloor, 1);
    EXPECT_FALSE(Shown("EnemyAboveIndicator"));
    EXPECT_FALSE(Shown("EnemyBelowIndicator"));

    Axis("Vertical", 1.0f);
    // At most 300 frames of 0.02 s, or 6 s of climbing, so a player who gets stuck ends in the
    // failed assertion below and not in an endless loop.
    for (int i = 0; i < 300 && player->transform().position().y < 2.95f; ++i) Frame();
    Run(0.3f);
    Axis("Vertical", 0.0f);
    Run(0.5f);
    ASSERT_GT(player->transform().position().y, 2.95f) << "he is upstairs";
    EXPECT_EQ(MinimapCameraScript::playerFloor, 2);
    EXPECT_EQ(MinimapCameraScript::enemyFloor, 1);
    EXPECT_FALSE(Shown("EnemyAboveIndicator"));
    EXPECT_TRUE(Shown("EnemyBelowIndicator"));
    GameObject* arrow = Named("EnemyArrow");
    EXPECT_EQ(Named("EnemyBelowIndicator")->transform().position(), arrow->transform().position());

    // It follows the marker frame by frame.
    PlaceEnemy({17.0f, 0.0f, 4.0f}, 0.0f);
    Frame();
    EXPECT_EQ(Named("EnemyBelowIndicator")->transform().position(), arrow->transform().position());

    // Something that is neither the player nor the enemy changes no number.
    GameObject* crate = world->CreateObject("Crate");
    crate->transform().SetPosition({8.0f, 1.0f, 6.0f});
    crate->AddComponent<BoxCollider>()->size = Vec3(0.4f);
    crate->AddComponent<Rigidbody>();
    Run(1.0f);
    EXPECT_EQ(MinimapCameraScript::playerFloor, 2);
    EXPECT_EQ(MinimapCameraScript::enemyFloor, 1);

    // The next level starts with the numbers this one left, until its own triggers speak.
    ASSERT_TRUE(SceneManager::LoadNow(*world, "1"));
    // The reloaded player is already back on the ground floor, so the 2 is left over from the
    // climb. The three frames that follow let the trigger correct it.
    EXPECT_EQ(MinimapCameraScript::playerFloor, 2);
    EXPECT_EQ(MinimapCameraScript::enemyFloor, 1);
    Frame(3);
    EXPECT_EQ(MinimapCameraScript::playerFloor, 1) << "the player starts inside the ground floor's trigger";
    EXPECT_FALSE(Named("EnemyBelowIndicator")->activeSelf());
}

TEST_F(FloorTest, TheMinimapFollowsThePlayerAtItsHeight) {
    Load(kStairHouse);
    GameObject* camera = Named("MinimapCamera");
    ASSERT_NE(camera, nullptr);
    const auto* script = camera->GetComponent<MinimapCameraScript>();
    EXPECT_FLOAT_EQ(script->height, 110.0f);
    PlacePlayer({8.0f, 0.0f, 4.0f});
    Frame();
    // Read back after the frame, since the controller may have settled at another height than the
    // one he was placed at.
    const Vec3 p = player->transform().position();
    EXPECT_LT(glm::distance(camera->transform().position(), p + Vec3(0.0f, 110.0f, 0.0f)), 1e-3f);
}

}  // namespace
}  // namespace qh::test
