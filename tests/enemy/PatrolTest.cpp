/*
 * Follows the enemy's patrol in a room with a single waypoint: how near counts as arrival, how
 * long a pause lasts, and how a stranded enemy is sent back. With one waypoint, the next one drawn
 * is the same again, so pauses follow each other without a walk between them. The player sits
 * behind a wall and is moved into the room only where a test needs him seen.
 */
#include <algorithm>

#include "enemy/EnemyFixture.h"
#include "platform/core/Random.h"

namespace qh::test {
namespace {

// Logged compares whole lines, so this must match the enemy's message exactly.
constexpr const char* kFreezeLine = "Check Freeze work Stay";

// The enemy's room on the left with one waypoint; the player in a closed room beside it.
constexpr const char* kPatrolRooms = R"(
level = 1
[[floors]]
grid = '''
#################
#.......#.......#
#.......#.......#
#.......#.......#
#.......#.......#
#################
'''
things = [
  { kind = "player", pos = [25.0, 6.0] },
  { kind = "enemy", pos = [4.0, 6.0], yaw = 90 },
  { kind = "waypoint", pos = [12.0, 6.0] },
]
)";

class PatrolTest : public EnemyTest {
protected:
    void LoadRooms() {
        Load(kPatrolRooms);
        ASSERT_EQ(enemy->waypoints.size(), 1u);
        waypoint = enemy->waypoints[0]->transform().position();
    }
    // Runs until the enemy pauses; false when it does not within `limit` seconds.
    bool UntilPausing(float limit = 10.0f) {
        // Looks before it steps, so an enemy that is already pausing costs no frame. The last
        // return covers a pause that began in the final frame.
        for (float t = 0.0f; t < limit; t += kDt) {
            if (enemy->isWaiting) return true;
            Frame();
        }
        return enemy->isWaiting;
    }
    Vec3 waypoint{0.0f};
};

TEST_F(PatrolTest, ExactlyPoint51FromTheWaypointIsNoArrivalJustInsideIs) {
    LoadRooms();
    Freeze();
    PlaceEnemy(waypoint + Vec3(-2.0f, 0.0f, 0.0f), 90.0f);
    // The first placement serves to learn the height at which the navmesh holds the enemy. The
    // distance includes height: standing 2 cm above the waypoint, 0.51 m in all means about 0.5096
    // m along the floor.
    const float stand = EnemyAt().y;
    const Vec3 atTheLimit = ExactlyAway(waypoint, {-1.0f, 0.0f, 0.3f}, 0.51f, stand);
    PlaceEnemy(atTheLimit, 90.0f);
    ASSERT_EQ(glm::distance(waypoint, EnemyAt()), 0.51f);
    Frame();
    EXPECT_FALSE(enemy->isWaiting);
    EXPECT_LT(glm::distance(enemy->agent->destination(), waypoint), 0.05f) << "it heads for its waypoint";

    // The largest float below 0.51. Together with the case above it pins the comparison to a
    // strict "less than".
    PlaceEnemy(ExactlyAway(waypoint, {-1.0f, 0.0f, 0.3f}, std::nextafter(0.51f, 0.0f), stand), 90.0f);
    Frame();
    EXPECT_TRUE(enemy->isWaiting);
    EXPECT_FLOAT_EQ(WalkSpeed(), 0.0f);
}

TEST_F(PatrolTest, PausesLast1Point1To5Point2SecondsAndTheSameWaypointDrawnAgainPausesAtOnce) {
    store->SetFloat("Volume", 0.3f);
    LoadRooms();
    AudioSource* steps = enemy->footstepSource;
    const float sceneVolume = steps->volume;
    // Were the two volumes equal, the checks before and after the first pause could not tell them
    // apart.
    EXPECT_NE(sceneVolume, 0.3f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(steps->volume, sceneVolume) << "the scene's volume until the first pause";
    EXPECT_TRUE(steps->isPlaying()) << "it walks, so its steps sound";
    ASSERT_TRUE(UntilPausing());
    EXPECT_FLOAT_EQ(steps->volume, 0.3f);

    float shortest = 100.0f, longest = 0.0f;
    // Each round waits out the running pause, then seeds the generator just before the frame that
    // starts the next. The length measured in a round thus belongs to the seed of the round
    // before, and the first pause, drawn without a seed from here, is left out of the extremes.
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE(seed);
        if (seed == 10) store->SetFloat("Volume", 0.6f);
        int frames = 0;
        while (enemy->isWaiting && frames < 400) {
            Frame();
            ++frames;
        }
        const float paused = static_cast<float>(frames) * kDt;
        ASSERT_GE(paused, 1.1f);
        // A pause ends on a whole frame, so the longest one may run over by up to one frame.
        ASSERT_LE(paused, 5.2f + kDt);
        if (seed > 1) {
            shortest = std::min(shortest, paused);
            longest = std::max(longest, paused);
        }
        EXPECT_EQ(enemy->waypointIndex, 0);
        Random::InitState(seed);
        Frame();
        ASSERT_TRUE(enemy->isWaiting) << "the one waypoint came again: it pauses there at once";
    }
    EXPECT_LT(shortest, 1.5f);
    EXPECT_GT(longest, 4.8f);
    EXPECT_FLOAT_EQ(steps->volume, 0.6f) << "each pause reads the stored volume";
}

TEST_F(PatrolTest, TimeScaleZeroHoldsAPause) {
    LoadRooms();
    ASSERT_TRUE(UntilPausing());
    Freeze();
    // A thousand frames, far more than the 260 of the longest pause, so a countdown on unscaled
    // time would have ended it.
    Run(20.0f);
    EXPECT_TRUE(enemy->isWaiting);
    Thaw();
    int frames = 0;
    while (enemy->isWaiting && frames < 400) {
        Frame();
        ++frames;
    }
    EXPECT_GE(frames * kDt, 1.1f - kDt);
    EXPECT_LE(frames * kDt, 5.2f + kDt) << "only scaled time counts";
}

// The enemy pauses, spots the player and runs to where it saw him, then loses him (its
// casts meet nothing) and stands there. Eight seconds after the pause ends the check sends
// it back to its waypoint.
TEST_F(PatrolTest, TheFreezeCheckSendsAStandingEnemyBackToItsWaypointAndLogsIt) {
    LoadRooms();
    ASSERT_TRUE(UntilPausing());
    // Shorter than the shortest pause of 1.1 s, so the enemy is certain to be still pausing when
    // it spots the player.
    Run(0.5f);
    const Vec3 spotted{12.0f, EnemyAt().y, 10.0f};
    PlacePlayer(spotted);
    Frame();
    ASSERT_TRUE(enemy->isAlerted);
    ASSERT_FALSE(enemy->isWaiting);
    // Ignoring every layer makes the first cast meet nothing, so the enemy stays alerted but gets
    // no new destination.
    enemy->firstRayIgnoredLayers = ~0;
    PlacePlayer({25.0f, 0.0f, 6.0f});
    Run(3.0f);
    EXPECT_LT(glm::distance(EnemyAt(), spotted), 0.6f) << "it went where it saw him";
    EXPECT_LT(glm::length(enemy->agent->velocity()), 0.1f);

    Run(9.0f - 3.5f - kDt);  // 9 s after the pause began: at least 8 s after it ended? not yet
    EXPECT_EQ(Logged(kFreezeLine), 0);
    // The 8 s run from the end of the pause as it was drawn, although the alert cut it short after
    // 0.52 s. Drawn lengths of 1.1 to 5.2 s put the check between 9.1 and 13.2 s after the pause
    // began: none is logged at 9 s, and one must be by 13.24 s.
    Run(13.2f - 9.0f + 2 * kDt);
    EXPECT_EQ(Logged(kFreezeLine), 1);
    EXPECT_LT(glm::distance(enemy->agent->destination(), waypoint), 0.05f);
    EXPECT_FLOAT_EQ(enemy->agent->speed, StickmanScript::kPatrolSpeed);
    Run(1.5f);
    EXPECT_LT(glm::distance(EnemyAt(), waypoint), glm::distance(spotted, waypoint) - 1.0f) << "on its way back";
    EXPECT_EQ(Logged(kFreezeLine), 1) << "a walking enemy is left alone";
}

}  // namespace
}  // namespace qh::test
