#include <deque>

#include "enemy/EnemyFixture.h"
#include "input/InputNames.h"
#include "platform/anim/DoorRig.h"
#include "platform/input/CrossPlatformInput.h"
#include "platform/render/Camera.h"
#include "platform/input/TouchControls.h"
#include "world/DoorContrScript.h"

namespace qh::test {
namespace {

// Three rooms in a row; a door between the first two, the third shut off.
std::string ThreeRooms(const std::string& things) {
    return R"(
level = 1
[[floors]]
grid = '''
#####################
#.......#.......#...#
#.......D.......#...#
#.......#.......#...#
#####################
'''
things = [
)" + things +
           "\n]\n";
}

// The enemy's room, a door, the room of its one waypoint; the player shut in the third room.
std::string DoorRooms(bool padlocked) {
    return ThreeRooms(std::string(R"(  { kind = "player", cell = [19, 3] },
  { kind = "enemy", cell = [3, 3], yaw = 90 },
  { kind = "waypoint", cell = [14, 3] },)") +
                      (padlocked ? "\n  { kind = \"padlock\", cell = [9, 3] }," : ""));
}

TEST_F(EnemyTest, TheEnemyWalksItsPatrolThroughAClosedDoorOpeningItAndClosingItBehind) {
    for (bool padlocked : {false, true}) {
        SCOPED_TRACE(padlocked ? "padlocked door" : "plain door");
        Load(DoorRooms(padlocked));
        auto* door = world->FindComponent<DoorContrScript>();
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->isUnlocked, !padlocked);
        EXPECT_FALSE(door->isOpen);
        const Vec3 waypoint = enemy->waypoints[0]->transform().position();
        bool opened = false;
        for (int i = 0; i < 900 && !enemy->isWaiting; ++i) {
            Frame();
            opened = opened || door->isOpen;
        }
        EXPECT_TRUE(opened);
        ASSERT_TRUE(enemy->isWaiting) << "it reached its waypoint beyond the door";
        EXPECT_LT(glm::distance(EnemyAt(), waypoint), StickmanScript::kArrivalDistance);
        Run(1.0f);
        EXPECT_FALSE(door->isOpen) << "closed behind it";
        EXPECT_EQ(door->isUnlocked, !padlocked) << "the padlock still holds it for the player";
    }
}

// The doorway of DoorRooms: its centre line crosses x = 17 m (the wall) at z = 5 m.
constexpr float kDoorX = 17.0f, kDoorZ = 5.0f;

// A player standing right in front of a shut door, inside the leaf's swing, opens it and
// walks straight on: the leaf swings away from them, so they pass without being shoved
// aside. The enemy is shut in the far room.
TEST_F(EnemyTest, APlayerRightAtTheDoorOpensItAndWalksStraightThroughFromEitherSide) {
    struct Case {
        const char* name;
        float side;  // -1 west of the wall, +1 east
    };
    for (const Case c : {Case{"from the west", -1.0f}, Case{"from the east", 1.0f}}) {
        SCOPED_TRACE(c.name);
        Load(ThreeRooms(R"(  { kind = "player", cell = [3, 3] },
  { kind = "enemy", cell = [18, 2] },
  { kind = "waypoint", cell = [18, 4] },)"));
        auto* door = world->FindComponent<DoorContrScript>();
        ASSERT_NE(door, nullptr);
        PlacePlayer({kDoorX + c.side * 0.6f, 0.05f, kDoorZ});
        player->transform().SetRotation(QuatFromEuler({0.0f, c.side < 0.0f ? 90.0f : -90.0f, 0.0f}));
        player->m_ViewCamera->transform().SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        player->m_MouseLook.Init(player->transform(), player->m_ViewCamera->transform());
        Frame(2);
        ASSERT_EQ(player->state.doorInView, door) << "the door ray sees the leaf";
        player->ControlDoor();
        ASSERT_TRUE(door->isOpen);
        Run(1.0f);
        EXPECT_LT(std::fabs(player->transform().position().z - kDoorZ), 0.05f) << "the leaf did not shove the player";

        VirtualAxis forward{input::kVertical, 1.0f};
        CrossPlatformInput::RegisterVirtualAxis(&forward);
        TouchControls::RegisterVirtualAxis(&forward);
        Run(1.0f);
        forward.value = 0.0f;
        Frame();
        const Vec3 at = player->transform().position();
        EXPECT_GT(-c.side * (at.x - kDoorX), 1.5f) << "through the doorway, now at " << at.x;
        EXPECT_LT(std::fabs(at.z - kDoorZ), 0.1f) << "straight on";
        CrossPlatformInput::UnregisterVirtualAxis(&forward);
        TouchControls::UnregisterVirtualAxis(&forward);
    }
}

// A door shut (as the enemy leaving its trigger shuts it) on a player standing in the
// doorway stops against them instead of shoving them out, and shuts once they walk on.
TEST_F(EnemyTest, ADoorShutOnAPlayerInTheDoorwayStopsAgainstThemAndShutsOnceTheyWalkOn) {
    Load(ThreeRooms(R"(  { kind = "player", cell = [3, 3] },
  { kind = "enemy", cell = [18, 2] },
  { kind = "waypoint", cell = [18, 4] },)"));
    auto* door = world->FindComponent<DoorContrScript>();
    ASSERT_NE(door, nullptr);
    const DoorRig& rig = *door->animationController->GetRig<DoorRig>();
    PlacePlayer({kDoorX - 1.0f, 0.05f, kDoorZ});
    Frame();
    door->OpenDoor();
    Run(1.0f);
    ASSERT_EQ(rig.openAmount(), 1.0f);
    PlacePlayer({kDoorX, 0.05f, kDoorZ});
    Frame();
    const Vec3 standing = player->transform().position();

    door->CloseDoor();
    Run(1.0f);
    EXPECT_FALSE(door->isOpen);
    EXPECT_GT(rig.openAmount(), 0.2f) << "held open against the player";
    EXPECT_LT(glm::distance(player->transform().position(), standing), 0.02f) << "not shoved";

    player->transform().SetRotation(QuatFromEuler({0.0f, 90.0f, 0.0f}));
    player->m_MouseLook.Init(player->transform(), player->m_ViewCamera->transform());
    VirtualAxis forward{input::kVertical, 1.0f};
    CrossPlatformInput::RegisterVirtualAxis(&forward);
    TouchControls::RegisterVirtualAxis(&forward);
    Run(1.0f);
    forward.value = 0.0f;
    Run(1.0f);
    CrossPlatformInput::UnregisterVirtualAxis(&forward);
    TouchControls::UnregisterVirtualAxis(&forward);
    EXPECT_GT(player->transform().position().x, kDoorX + 1.0f);
    EXPECT_EQ(rig.openAmount(), 0.0f) << "shut behind the player";
}

// The enemy walks its patrol through the door from either room, and the leaf swings away
// from it each time, to the side it is walking to.
TEST_F(EnemyTest, TheDoorSwingsAwayFromTheEnemyThatOpensItFromEitherSide) {
    struct Case {
        const char* name;
        const char* things;
        float side;  // where the enemy starts: -1 west of the wall, +1 east
    };
    const Case cases[] = {
        {"from the west", R"(  { kind = "enemy", cell = [3, 3], yaw = 90 },
  { kind = "waypoint", cell = [14, 3] },)",
         -1.0f},
        {"from the east", R"(  { kind = "enemy", cell = [14, 3], yaw = 270 },
  { kind = "waypoint", cell = [3, 3] },)",
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(ThreeRooms(std::string(R"(  { kind = "player", cell = [19, 3] },
)") + c.things));
        auto* door = world->FindComponent<DoorContrScript>();
        ASSERT_NE(door, nullptr);
        const Transform& leaf = *door->transform().children().front();
        float leafSide = 0.0f;
        bool crossed = false;
        for (int i = 0; i < 900 && !enemy->isWaiting; ++i) {
            Frame();
            if (door->animationController->GetRig<DoorRig>()->openAmount() == 1.0f && leafSide == 0.0f)
                leafSide = leaf.position().x - kDoorX;
            crossed = crossed || c.side * (EnemyAt().x - kDoorX) < -1.0f;
        }
        ASSERT_TRUE(enemy->isWaiting) << "it reached its waypoint beyond the door";
        EXPECT_TRUE(crossed);
        EXPECT_LT(c.side * leafSide, -0.3f) << "the open leaf stood on the far side, at x - 17 = " << leafSide;
    }
}

}  // namespace
}  // namespace qh::test
