#include "enemy/EnemyFixture.h"
#include "world/DoorContrScript.h"

namespace qh::test {
namespace {

// The enemy's room, a door, the room of its one waypoint; the player shut in a third room.
std::string DoorRooms(bool padlocked) {
    return std::string(R"(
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
  { kind = "player", cell = [19, 3] },
  { kind = "enemy", cell = [3, 3], yaw = 90 },
  { kind = "waypoint", cell = [14, 3] },
)") + (padlocked ? "  { kind = \"padlock\", cell = [9, 3] },\n" : "") +
           "]\n";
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

}  // namespace
}  // namespace qh::test
