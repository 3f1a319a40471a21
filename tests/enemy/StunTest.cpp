/*
 * Throws physics items at an enemy and checks what stuns it, how long the stun lasts and what the
 * enemy does afterwards. The tests load the open hall, directly or through a helper that also
 * raises an alert, throw an item and run frames until the hit registers. Timing the stun plays the
 * world on to its end, so checks placed after that see the enemy recovered.
 */
#include "enemy/EnemyFixture.h"
#include "platform/core/Random.h"

namespace qh::test {
namespace {

constexpr const char* kFreezeLine = "Check Freeze work Stay";

class StunTest : public EnemyTest {
protected:
    // Seconds until the stun wears off, or -1 when it lasts beyond `limit`.
    float StunLeft(float limit = 11.0f) {
        // The flag is tested before each frame, so an enemy that is not stunned gives 0 and the
        // world does not advance.
        for (float t = 0.0f; t < limit; t += kDt) {
            if (!enemy->isStunned) return t;
            Frame();
        }
        return -1.0f;
    }
    // The enemy in the open hall, alerted by the player 26 m in front of it.
    bool AlertedEnemyInTheOpenHall() {
        Load(kOpenHall);
        Freeze();
        PlaceEnemy({4.0f, 0.0f, 9.0f}, 90.0f);
        PlacePlayer({30.0f, EnemyAt().y, 9.0f});
        Frame();
        Thaw();
        return enemy->isAlerted;
    }
};

TEST_F(StunTest, OnlyAFallingPickItemFasterThan28StunsTheEnemyFor7To10Seconds) {
    struct Case {
        const char* what;
        float speed;
        bool gravity;
        const char* tag;
        bool stuns;
    };
    // 2.8 must not stun and 2.85 must, so the limit is exclusive. The last two cases are well
    // above it and each drop one other condition.
    for (Case c : {Case{"exactly 2.8", 2.8f, true, "Pick", false}, Case{"2.85", 2.85f, true, "Pick", true},
                   Case{"6, gravity off", 6.0f, false, "Pick", false},
                   Case{"6, not a Pick item", 6.0f, true, "Untagged", false}}) {
        SCOPED_TRACE(c.what);
        Load(kOpenHall);
        Rigidbody* item = ThrowAtEnemy(c.speed, c.gravity, c.tag);
        Frame();
        // An item slowed even slightly before the hit would pass this case without testing the
        // limit itself.
        if (c.speed == 2.8f) {
            ASSERT_EQ(glm::length(item->velocity()), 2.8f) << "the item must arrive at 2.8 exactly";
        }
        Frame(2);
        EXPECT_EQ(enemy->isStunned, c.stuns);
        EXPECT_EQ(Dizzy(), c.stuns);
        if (!c.stuns) continue;
        EXPECT_FLOAT_EQ(enemy->agent->speed, 0.0f);
        // Three frames have run since the throw, one and then two, before StunLeft starts
        // counting. Its -1 for an overlong stun fails the lower bound.
        const float left = StunLeft() + 3 * kDt;
        EXPECT_GE(left, 7.0f);
        EXPECT_LE(left, 10.0f + kDt);
        EXPECT_FALSE(Dizzy());
    }
}

TEST_F(StunTest, AnItemDuringAStunNeitherLengthensNorRepeatsIt) {
    float lasted[2] = {0.0f, 0.0f};
    for (int second : {0, 1}) {
        SCOPED_TRACE(second ? "a second item 2 s in" : "one item");
        Load(kOpenHall);
        // Both passes need the same seed, because the stun length varies and the two are compared
        // at the end.
        Random::InitState(42);
        ThrowAtEnemy(6.0f);
        Frame();
        ASSERT_TRUE(enemy->isStunned);
        if (second) {
            Run(2.0f);
            ThrowAtEnemy(6.0f);
            Frame();
            // The 2 s run and the frame after the second throw come before StunLeft counts, so
            // both totals start at the same moment.
            lasted[second] = 2.0f + kDt;
        }
        lasted[second] += StunLeft();
        Run(3.0f);
        EXPECT_FALSE(enemy->isStunned) << "no second stun follows";
    }
    EXPECT_NEAR(lasted[1], lasted[0], kDt / 2);
}

TEST_F(StunTest, AStunDuringAnAlertResumesTheChaseAtFiveWhileTheAlertLasts) {
    ASSERT_TRUE(AlertedEnemyInTheOpenHall());
    ThrowAtEnemy(6.0f);
    Frame(2);
    ASSERT_TRUE(enemy->isStunned);
    Run(1.0f);
    EXPECT_FLOAT_EQ(enemy->agent->speed, 0.0f);
    EXPECT_LT(glm::length(enemy->agent->velocity()), 0.05f) << "it stands while stunned";
    EXPECT_TRUE(enemy->isAlerted) << "the alert goes on counting";
    // This also plays the world to the end of the stun, which the chase checks below depend on.
    ASSERT_GT(StunLeft(), 0.0f);
    Frame();
    EXPECT_TRUE(enemy->isAlerted);
    EXPECT_TRUE(enemy->isChasing);
    EXPECT_FLOAT_EQ(enemy->agent->speed, StickmanScript::kChaseSpeed);
}

TEST_F(StunTest, TimeScaleZeroHoldsTheAlertAndTheStun) {
    ASSERT_TRUE(AlertedEnemyInTheOpenHall());
    ThrowAtEnemy(6.0f);
    Frame();
    ASSERT_TRUE(enemy->isStunned);
    Freeze();
    Run(30.0f);
    EXPECT_TRUE(enemy->isAlerted);
    EXPECT_TRUE(enemy->isStunned);
    EXPECT_TRUE(Dizzy());
    Thaw();
    const float stun = StunLeft();
    EXPECT_GE(stun, 7.0f - 2 * kDt);
    EXPECT_LE(stun, 10.0f);
    EXPECT_TRUE(enemy->isAlerted);
    player->state.isHidden = true;  // so that no new alert follows at once
    // Stops 0.1 s short of the alert's 13.5 s, allowing for the two single frames and the stun
    // already played. With an 8 s stun the total comes to about 13.4 s here and 13.6 s after the
    // next run.
    Run(13.5f - 2 * kDt - stun - 0.1f);
    EXPECT_TRUE(enemy->isAlerted) << "13.5 s of scaled time have not passed yet";
    Run(0.2f);
    EXPECT_FALSE(enemy->isAlerted);
}

TEST_F(StunTest, WithoutWaypointsTheFreezeCheckLeavesTheEnemyStanding) {
    Load(kOpenHall);
    const Vec3 stand = EnemyAt();
    ThrowAtEnemy(6.0f);
    Frame();
    ASSERT_TRUE(enemy->isStunned);
    ASSERT_GT(StunLeft(), 0.0f);
    Run(8.5f);
    EXPECT_EQ(Logged(kFreezeLine), 0);
    EXPECT_EQ(enemy->waypointIndex, 0);
    EXPECT_LT(glm::distance(EnemyAt(), stand), 0.3f);
}

}  // namespace
}  // namespace qh::test
