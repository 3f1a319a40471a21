/*
 * Plays the real first level in two ways. One test steps it in this process, with the player
 * hidden, and gathers the floors and waypoints the enemy visits; the other runs the game binary
 * and reads the state it reports at the end.
 */
#include <set>

#include "enemy/EnemyFixture.h"
#include "world/MinimapCameraScript.h"

namespace qh::test {
namespace {

TEST_F(EnemyTest, InLevelOneTheEnemyPatrolsBothFloors) {
    // The fixture points the level directory at its temporary folder. Its Load would write a level
    // there, so the scene is loaded directly and the two pointers are fetched by hand.
    SetLevelDirectory(std::string(QH_ASSET_DIR) + "/levels");
    ASSERT_TRUE(SceneManager::LoadNow(*world, "1"));
    enemy = world->FindComponent<StickmanScript>();
    player = world->FindComponent<FirstPersonController>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->waypoints.size(), 10u);
    EXPECT_FLOAT_EQ(enemy->sightDistance, 30.0f);
    EXPECT_EQ(enemy->gameObject().tag, "Enemy");
    player->state.isHidden = true;  // left alone, so that it only patrols

    std::set<int> floors, waypoints;
    // 75000 frames of 0.02 s make 1500 s of game time, enough for a patrol with random waypoints
    // to reach both floors.
    for (int i = 0; i < 1500 * 50; ++i) {
        Frame();
        floors.insert(MinimapCameraScript::enemyFloor);
        if (enemy->isWaiting) waypoints.insert(enemy->waypointIndex);
    }
    EXPECT_EQ(floors, (std::set<int>{1, 2}));
    EXPECT_GE(waypoints.size(), 5u) << "it pauses at many of its waypoints";
    EXPECT_EQ(Logged("Check Freeze work Stay") > 0, true) << "it stands at its waypoints when the check comes";
}

TEST(EnemyRunTest, ARunOfLevelOneShowsTheEnemyChaseAndCatchAPlayerWhoStandsInItsWay) {
    TempDir dir;
    // The fixed seed keeps the random choices the same from run to run.
    const GameRun run = RunGameBinary(dir, {"--scene", "1", "--seed", "3", "--frames", "3000"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    ASSERT_TRUE(run.state.contains("enemy"));
    const auto& enemy = run.state["enemy"];
    EXPECT_TRUE(enemy["isChasing"].get<bool>());
    EXPECT_TRUE(enemy["catchObjectShown"].get<bool>());
    EXPECT_FLOAT_EQ(enemy["stoppingDistance"].get<float>(), 3.2f);
    EXPECT_TRUE(run.state["player"]["isCaught"].get<bool>());
    EXPECT_TRUE(run.state["visibleUi"].dump().find("gameOverWindow") != std::string::npos);
    EXPECT_EQ(run.state["playerFloor"], 1);
}

}  // namespace
}  // namespace qh::test
