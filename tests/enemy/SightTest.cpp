/*
 * Tests what the enemy sees, when seeing becomes a chase and when a chase becomes a catch. Most
 * tests freeze time, place both figures exactly and run one frame, so that the enemy decides on
 * known positions without moving; they thaw it where walking or delays matter. Sight depends on
 * the angle, on what lies between the two and on whether the player is hidden. A catch further
 * needs him in reach, not hidden and the level not yet won.
 */
#include <cmath>

#include "enemy/EnemyFixture.h"
#include "platform/physics/CharacterBody.h"

namespace qh::test {
namespace {

constexpr Vec3 kHallCentre{17.0f, 0.0f, 9.0f};

class SightTest : public EnemyTest {
protected:
    // The enemy in the middle of the open hall, facing +x.
    void StandInHall() { PlaceEnemy(kHallCentre, 90.0f); }
    // `distance` from the enemy, `degrees` off its forward, at the height it stands (the
    // navmesh holds it 2 cm above the floor).
    Vec3 AtAngle(float degrees, float distance = 6.0f) const {
        // Angles turn from +x towards +z, so they are measured from the enemy's forward only while
        // it faces +x, as StandInHall leaves it. From the hall's centre, 90 degrees at 6 m is x =
        // 17, z = 15. The sums are done in double and rounded at the end, which keeps 160.99 and
        // 161.0001 on their own sides of the limit.
        const double a = degrees * 3.14159265358979323846 / 180.0;
        return EnemyAt() +
               Vec3(static_cast<float>(std::cos(a) * distance), 0.0f, static_cast<float>(std::sin(a) * distance));
    }
};

TEST_F(SightTest, ThePlayerIsSeenOnlyLessThan161DegreesOffTheEnemysForward) {
    // Seeing up to 161 degrees to either side leaves a blind wedge of 38 degrees behind the enemy.
    // The negative angles check that both sides are alike.
    struct Case {
        float degrees;
        bool seen;
    };
    // 161.0001: the nearest a float angle comes to 161 from above.
    for (Case c : {Case{0, true}, Case{90, true}, Case{-120, true}, Case{160, true}, Case{160.99f, true},
                   Case{161.0001f, false}, Case{-161.0001f, false}, Case{170, false}, Case{180, false}}) {
        SCOPED_TRACE(c.degrees);
        Load(kOpenHall);
        Freeze();
        StandInHall();
        PlacePlayer(AtAngle(c.degrees));
        Frame();
        EXPECT_EQ(enemy->isAlerted, c.seen);
        EXPECT_EQ(enemy->isChasing, c.seen);
        EXPECT_FLOAT_EQ(enemy->agent->speed, c.seen ? StickmanScript::kChaseSpeed : StickmanScript::kPatrolSpeed);
        if (c.seen) {
            EXPECT_LT(glm::distance(enemy->agent->destination(), AtAngle(c.degrees)), 0.1f);
        }
        // The time scale is static and would otherwise still be 0 while the next case loads and
        // runs its first frames.
        Thaw();
    }
}

// Two rooms side by side; between them a wall, a closed door and a window, one row each.
constexpr const char* kTwoRooms = R"(
level = 1
%GLASS%
[[floors]]
grid = '''
#################
#.......#.......#
#.......D.......#
#.......#.......#
#.......W.......#
#.......#.......#
#################
'''
things = [
  { kind = "player", pos = [25.0, 11.0] },
  { kind = "enemy", pos = [9.0, 11.0], yaw = 90 },
]
)";

std::string TwoRooms(bool seeThroughGlass) {
    std::string s = kTwoRooms;
    // 7 is the length of the placeholder. Without the option its line is left blank, so the level
    // falls back on the default.
    s.replace(s.find("%GLASS%"), 7, seeThroughGlass ? "enemy_sees_through_glass = true" : "");
    return s;
}

TEST_F(SightTest, WallsClosedDoorsAndWindowsBlockTheEnemysSightUnlessTheLevelLetsItSeeThroughGlass) {
    struct Case {
        const char* between;
        // Cells are 2 m wide and rows count from the bottom: the window's row has index 2, so its
        // middle is at 2 * 2 + 1 = 5.
        float z;  // the row both stand in
        bool seeThroughGlass;
        bool seen;
    };
    // The wall and the door are tried in a level that lets the enemy see through glass, to show
    // that the option opens windows and nothing else.
    for (Case c : {Case{"wall", 7.0f, true, false}, Case{"closed door", 9.0f, true, false},
                   Case{"window", 5.0f, false, false}, Case{"window", 5.0f, true, true}}) {
        SCOPED_TRACE(std::string(c.between) + (c.seeThroughGlass ? ", level sees through glass" : ""));
        Load(TwoRooms(c.seeThroughGlass));
        Freeze();
        PlaceEnemy({9.0f, 0.0f, c.z}, 90.0f);
        PlacePlayer({25.0f, 0.0f, c.z});
        Frame();
        EXPECT_EQ(enemy->isAlerted, c.seen);
        Thaw();
    }
}

// The enemy on the ground floor, the player upstairs 6 m further and 3 m up.
constexpr const char* kTwoStoreys = R"(
level = 1
[[floors]]
grid = '''
###########
#.........#
#.........#
#.........#
###########
'''
things = [ { kind = "enemy", pos = [6.0, 5.0], yaw = 90 } ]
[[floors]]
grid = '''
###########
#.........#
#.........#
#.........#
###########
'''
things = [ { kind = "player", pos = [12.0, 5.0] } ]
)";

TEST_F(SightTest, TheFloorBetweenStoreysBlocksSight) {
    Load(kTwoStoreys);
    Freeze();
    PlaceEnemy({6.0f, 0.0f, 5.0f}, 90.0f);
    Frame();
    EXPECT_FALSE(enemy->isAlerted);
    EXPECT_FALSE(enemy->isChasing);
    EXPECT_FLOAT_EQ(enemy->agent->speed, StickmanScript::kPatrolSpeed) << "the ray met the floor: a calm frame";
}

TEST_F(SightTest, AHiddenPlayerRaisesNoAlertAndOneWhoHidesDuringItIsChasedButNeverCaught) {
    Load(kOpenHall);
    Freeze();
    StandInHall();
    PlacePlayer(AtAngle(0));
    player->state.isHidden = true;
    Frame();
    EXPECT_FALSE(enemy->isAlerted);
    EXPECT_FALSE(enemy->isChasing);

    player->state.isHidden = false;
    Frame();
    ASSERT_TRUE(enemy->isAlerted);
    player->state.isHidden = true;
    // At 2 m he is within the catch distance from the first frame on, so nothing but his hiding
    // prevents the catch. The loop checks every frame because a catch in a single one would
    // already be wrong.
    const Vec3 hidingPlace = AtAngle(0, 2.0f);
    PlacePlayer(hidingPlace);
    Thaw();
    for (int i = 0; i < 150; ++i) {
        Frame();
        ASSERT_FALSE(CatchShown()) << "frame " << i;
        ASSERT_FALSE(player->state.isCaught) << "frame " << i;
    }
    EXPECT_TRUE(enemy->isAlerted);
    EXPECT_TRUE(enemy->isChasing);
    EXPECT_LT(glm::distance(enemy->agent->destination(), player->transform().position()), 0.1f);
    EXPECT_LT(glm::distance(EnemyAt(), player->transform().position()), StickmanScript::kCatchDistance)
        << "it came within reach of the hidden player";
}

TEST_F(SightTest, WhileAlertedAFrameInWhichEitherCastMeetsNothingChangesNothing) {
    for (int missing : {1, 2}) {
        SCOPED_TRACE(missing == 1 ? "first cast" : "second cast");
        Load(kOpenHall);
        Freeze();
        StandInHall();
        PlacePlayer(AtAngle(0));
        Frame();
        ASSERT_TRUE(enemy->isAlerted);
        const Vec3 destination = enemy->agent->destination();
        // A speed planted by hand: if the frame set any speed of its own, the check below would
        // notice.
        enemy->agent->speed = 1.25f;
        (missing == 1 ? enemy->firstRayIgnoredLayers : enemy->secondRayIgnoredLayers) = ~0;
        PlacePlayer(AtAngle(0, 2.0f));  // in reach, and somewhere else
        Frame(3);
        EXPECT_EQ(enemy->agent->destination(), destination);
        EXPECT_FLOAT_EQ(enemy->agent->speed, 1.25f);
        EXPECT_FALSE(CatchShown());
        EXPECT_FALSE(player->state.isCaught);

        // With a single bit left in the masks both casts meet the player again. He has not moved,
        // so the catch that follows shows that the missing cast was all that held it back.
        enemy->firstRayIgnoredLayers = enemy->secondRayIgnoredLayers = 1 << 2;
        Frame();
        EXPECT_TRUE(player->state.isCaught) << "with both casts hitting, the same frame catches";
        Thaw();
    }
}

TEST_F(SightTest, ACatchNeedsLessThan305AndShowsTheCatchCallsGameOverOnceAndTheWindowFollows) {
    Load(kOpenHall);
    GameObject* window = Named("gameOverWindow");
    ASSERT_NE(window, nullptr);
    Freeze();
    StandInHall();
    // At 6 m he is near enough to raise the alert but well out of reach, so the alert and the
    // catch can be checked apart.
    PlacePlayer(AtAngle(20));
    Frame();
    ASSERT_TRUE(enemy->isAlerted);
    EXPECT_FALSE(CatchShown());

    const Vec3 direction = AtAngle(20) - EnemyAt();
    // Both stand at the same height here, so the whole 3.05 m lies along the floor. The assertion
    // after the placement makes sure that no rounding moved him off the limit.
    const Vec3 atTheLimit = ExactlyAway(EnemyAt(), direction, 3.05f, EnemyAt().y);
    PlacePlayer(atTheLimit);
    ASSERT_EQ(glm::distance(EnemyAt(), player->transform().position()), 3.05f);
    Frame();
    EXPECT_FALSE(CatchShown());
    EXPECT_FALSE(player->state.isCaught);
    EXPECT_FLOAT_EQ(enemy->agent->stoppingDistance, 0.0f);

    const Vec3 justInside = ExactlyAway(EnemyAt(), direction, std::nextafter(3.05f, 0.0f), EnemyAt().y);
    PlacePlayer(justInside);
    Frame();
    EXPECT_TRUE(CatchShown());
    EXPECT_TRUE(player->state.isCaught);
    EXPECT_FLOAT_EQ(enemy->agent->stoppingDistance, StickmanScript::kCaughtStoppingDistance);
    EXPECT_EQ(Music(), "musicChase");

    Thaw();
    Frame(10);
    int caughtSounds = 0;
    // Each matching name adds one. Ten frames in reach would have started more "caught" sounds if
    // GameOver ran again.
    for (const auto& name : player->m_PlayerAudio->playingOneShots()) caughtSounds += name == "caught";
    EXPECT_EQ(caughtSounds, 1) << "GameOver ran once although the player stayed in reach";
    // The ten frames already run are taken off, so this stops 3.4 s after the thaw and the next
    // run at 3.6 s. The window must open between the two; the frozen frames before do not count
    // towards its delay.
    Run(3.4f - 10 * kDt);
    EXPECT_FALSE(window->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_TRUE(enemy->isChasing) << "the enemy goes on chasing while the level ends";
    EXPECT_FLOAT_EQ(enemy->agent->stoppingDistance, StickmanScript::kCaughtStoppingDistance);
}

TEST_F(SightTest, AfterTheLevelIsWonTheEnemyChasesButNeverCatchesNorPlaysTheCatchSound) {
    Load(kOpenHall);
    player->WinGame();
    Freeze();
    StandInHall();
    PlacePlayer(AtAngle(0));
    Frame();
    ASSERT_TRUE(enemy->isAlerted);
    Thaw();
    // Well within reach, so for two seconds every frame would be a catch if the level were not
    // won.
    PlacePlayer(AtAngle(0, 2.0f));
    for (int i = 0; i < 100; ++i) {
        Frame();
        ASSERT_FALSE(CatchShown()) << "frame " << i;
        ASSERT_FALSE(player->state.isCaught) << "frame " << i;
        ASSERT_NE(Music(), "musicChase") << "frame " << i;
    }
    EXPECT_TRUE(enemy->isChasing);
    EXPECT_FLOAT_EQ(enemy->agent->speed, StickmanScript::kChaseSpeed);
    EXPECT_FLOAT_EQ(enemy->agent->stoppingDistance, StickmanScript::kCaughtStoppingDistance)
        << "in reach it still keeps its distance";
}

// The open hall with a bed in front of the enemy.
const std::string kHallWithBed = WithThings(kOpenHall, R"(  { kind = "bed", pos = [24.0, 9.0], yaw = 90 },)");

TEST_F(EnemyTest, APlayerHiddenInABedIsNotSeenAndIsOnceHeLeavesIt) {
    Load(kHallWithBed);
    // Facing -x puts the bed at x = 24 directly behind the enemy, at 180 degrees and so inside its
    // blind wedge. Had it seen him get in, it would already be alerted, and hiding does not end an
    // alert.
    PlaceEnemy({17.0f, 0.0f, 9.0f}, -90.0f);  // looking away while he gets in
    PlacePlayer({24.0f, 0.0f, 9.0f});
    Frame(5);
    player->Hide();
    ASSERT_TRUE(player->state.isHidden) << "the bed took him in";
    EXPECT_FALSE(enemy->isAlerted);
    PlaceEnemy({17.0f, 0.0f, 9.0f}, 90.0f);
    // Now the bed lies straight ahead, and 0.6 s of frames pass without an alert. Two frames after
    // he gets out the same view raises one, so it was the hiding that kept him unseen.
    Frame(30);
    EXPECT_FALSE(enemy->isAlerted);
    EXPECT_FALSE(enemy->isChasing);
    player->UnHide();
    Frame(2);
    EXPECT_TRUE(enemy->isAlerted);
    EXPECT_TRUE(enemy->isChasing);
}

}  // namespace
}  // namespace qh::test
