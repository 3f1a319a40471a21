/*
 * Drives a NavAgent through a small two-storey level and checks how it plans, moves, stops and
 * recovers. The fixture loads the scene into a world that already has its physics and navigation
 * services; its tests then set destinations, step fixed 1/60 s frames and read position, velocity
 * and path back from the agent. Two further tests make their own world, one for the colliders an
 * agent sets up and one for a long chase through a generated building. Frame counts are therefore
 * times: 60 frames are one second.
 */
#include <gtest/gtest.h>

#include <functional>

#include "nav/BoxGeometry.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Takes the two corners of the box in world space: the object sits at their middle and the
// collider gets their difference as its size. Refresh comes last, after both size and isTrigger
// have their final values.
GameObject* Box(World& w, const char* name, Vec3 min, Vec3 max, bool trigger = false) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPosition((min + max) * 0.5f);
    auto* c = o->AddComponent<BoxCollider>();
    c->size = max - min;
    c->isTrigger = trigger;
    c->Refresh();
    return o;
}

// A ground floor split by a wall, a stair of 0.3 m steps up to a first floor, and a
// crate too tall to climb. The agent starts west of the wall.
void BuildTwoFloors(World& w) {
    Box(w, "Ground", {-10, -0.2f, -10}, {10, 0, 10});
    Box(w, "Wall", {-0.15f, 0, -5}, {0.15f, 2.5f, 5});
    // Step k is a solid block from the ground up to 0.3 * k. The first covers z -3.5 to -3.15 with
    // its top at 0.3; the tenth ends at z = 0 with its top at 3, flush with the edge of the upper
    // floor. Moving one without the other breaks the way up.
    for (int k = 1; k <= 10; ++k) Box(w, "Step", {6, 0, -3.5f + 0.35f * (k - 1)}, {8, 0.3f * k, -3.5f + 0.35f * k});
    Box(w, "Upstairs", {4, 2.8f, 0}, {10, 3, 10});
    Box(w, "Crate", {-7, 0, 6}, {-5, 1.5f, 8});
    GameObject* enemy = w.CreateObject("Enemy");
    enemy->transform().SetPosition({-5, 0, 0});
    enemy->AddComponent<NavAgent>();
}

// Counts entries and keeps the latest object that entered, so a test can tell one clean entry from
// repeated ones.
struct TriggerProbe : Component {
    int enters = 0;
    GameObject* last = nullptr;
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        last = &other.gameObject();
    }
};

class NavAgentTest : public ::testing::Test {
protected:
    // Both services must be in the world before the scene loads, because the navmesh is built from
    // the colliders during loading and the agent is expected to stand on it straight afterwards.
    // The agent is looked up again by name, since the scene builder hands nothing back.
    void SetUp() override {
        ProcessState::ResetAll();
        Debug::Clear();
        ProcessState::ResetAll();
        world.AddService(std::make_unique<PhysicsWorld>());
        nav = world.AddService(std::make_unique<NavService>(world));
        SceneManager::Register("TwoFloors", BuildTwoFloors);
        ASSERT_TRUE(SceneManager::LoadNow(world, "TwoFloors"));
        agent = world.Find("Enemy")->GetComponent<NavAgent>();
        ASSERT_TRUE(nav->hasNavMesh()) << "built from the scene's colliders when it loaded";
        ASSERT_TRUE(agent->isOnNavMesh());
    }
    // GoogleTest calls this even after a failed ASSERT, so a test that breaks off halfway still
    // resets the process state for the next one.
    void TearDown() override { ProcessState::ResetAll(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(kDt);
    }
    // Runs until the agent stands still at the end of its path; false if it never does.
    bool RunUntilArrived(int maxFrames, const std::function<void()>& eachFrame = {}) {
        // The callback runs before the arrival check, so it also sees the frame in which the agent
        // arrives.
        for (int i = 0; i < maxFrames; ++i) {
            world.Frame(kDt);
            if (eachFrame) eachFrame();
            // Zero speed alone would also fit an agent that has not set off yet or is stopped on
            // the way, so the rest of the path must be within the stopping distance too, with 5 cm
            // to spare.
            if (agent->hasPath() && glm::length(agent->velocity()) == 0.0f &&
                agent->remainingDistance() <= agent->stoppingDistance + 0.05f)
                return true;
        }
        return false;
    }
    Vec3 pos() const { return agent->transform().position(); }

    // The world owns the service and the scene's objects; the two pointers below only borrow them.
    World world;
    NavService* nav = nullptr;
    NavAgent* agent = nullptr;
};

TEST_F(NavAgentTest, WalksAroundTheWallAndUpTheStairThenStopsWithinItsStoppingDistance) {
    const Vec3 goal{7, 3, 7};
    agent->stoppingDistance = 1.0f;
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending()) << "the whole way is planned at once";
    // The straight line from (-5, 0, 0) to the goal is about 14.2 m, so the planned way must be
    // longer than 19.2 m. A distance measured through the wall would fail here.
    EXPECT_GT(agent->remainingDistance(), glm::length(goal - pos()) + 5.0f) << "measured along the way round";
    float topSpeed = 0.0f, fastestTurn = 0.0f, facing = 0.0f;
    int moving = 0, frame = 0;
    bool crossedTheWall = false;
    Vec3 lastForward = agent->transform().forward();
    ASSERT_TRUE(RunUntilArrived(1500, [&] {
        const Vec3 p = pos(), v = agent->velocity(), f = agent->transform().forward();
        // The wall is 0.15 m thick to either side of x = 0; the band is twice that, so even
        // brushing through its surface counts.
        if (std::fabs(p.x) < 0.3f && std::fabs(p.z) < 5.0f) crossedTheWall = true;
        topSpeed = std::max(topSpeed, glm::length(v));
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
        // the clamp prevents that.
        fastestTurn = std::max(fastestTurn, glm::degrees(std::acos(Clamp(glm::dot(f, lastForward), -1.0f, 1.0f))));
        lastForward = f;
        const Vec3 flat(v.x, 0, v.z);
        if (++frame > 90 && glm::length(flat) > 1.0f) {  // after its first turn, which may be up to 180°
            // Sums the cosine between facing and walking direction. The average must exceed 0.95,
            // an angle of about 18 degrees. If no frame qualified, 0 / 0 gives NaN and that check
            // fails rather than passing unnoticed.
            facing += glm::dot(f, glm::normalize(flat));
            ++moving;
        }
    }));
    EXPECT_FALSE(crossedTheWall);
    EXPECT_NEAR(pos().y, 3.0f, 0.05f) << "standing on the first floor";
    const float left = glm::length(goal - pos());
    EXPECT_LE(left, 1.05f);
    EXPECT_GT(left, 0.8f) << "it stops at its stopping distance, not at the point";
    EXPECT_LE(agent->remainingDistance(), 1.0f);
    EXPECT_GT(topSpeed, 3.0f);
    EXPECT_LE(topSpeed, agent->speed + 0.01f);
    EXPECT_GT(facing / static_cast<float>(moving), 0.95f) << "it faces where it walks";
    // The angular speed is in degrees per second, so times kDt it is the largest turn one frame
    // may make.
    EXPECT_LE(fastestTurn, agent->angularSpeed * kDt + 0.01f) << "and turns no faster than its angular speed";

    const Vec3 stood = pos();
    // One more second after arrival shows that the agent neither drifts nor creeps on towards the
    // exact goal.
    Run(60);
    EXPECT_EQ(agent->velocity(), Vec3(0.0f));
    EXPECT_LT(glm::length(pos() - stood), 1e-3f);
    EXPECT_LT(glm::length(agent->destination() - goal), 0.05f);
}

TEST_F(NavAgentTest, RefusesDestinationsOffTheMeshOrOutOfReachAndKeepsTheOldOne) {
    ASSERT_TRUE(agent->SetDestination({-5, 0, -8}));
    // Read back from the agent instead of reusing the literal, because the stored destination may
    // differ slightly from the point asked for. The refused calls must then leave it exactly
    // equal.
    const Vec3 kept = agent->destination();
    struct Case {
        const char* what;
        Vec3 target;
    };
    // The ground ends at 10 m, so x = 40 has no mesh near it. The crate's top can be stood on but
    // lies 1.5 m up with no steps to it.
    const Case cases[] = {
        {"outside the level", {40, 0, 0}}, {"far below it", {-5, -10, 0}}, {"on the crate", {-6, 1.5f, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(agent->SetDestination(c.target));
        EXPECT_EQ(agent->destination(), kept);
    }
    EXPECT_TRUE(RunUntilArrived(600));
    EXPECT_LT(glm::length(pos() - Vec3(-5, 0, -8)), 0.2f);
}

TEST_F(NavAgentTest, NothingMovesWhileTimeStandsStill) {
    ASSERT_TRUE(agent->SetDestination({-5, 0, -8}));
    Run(30);
    const Vec3 at = pos();
    Time::SetTimeScale(0.0f);
    // Frames still run with the same kDt here, so only the time scale can hold the agent back; the
    // position must not change by even a rounding error.
    Run(120);
    EXPECT_EQ(pos(), at);
    Time::SetTimeScale(1.0f);
    Run(10);
    EXPECT_GT(glm::length(pos() - at), 0.1f);
}

TEST_F(NavAgentTest, SpeedStopAndResumeTakeEffectAtOnce) {
    ASSERT_TRUE(agent->SetDestination({-5, 0, -9}));
    Run(60);
    ASSERT_GT(glm::length(agent->velocity()), 3.0f);

    agent->speed = 1.0f;
    Run(30);
    EXPECT_LE(glm::length(agent->velocity()), 1.01f);

    agent->speed = 0.0f;  // a stunned enemy
    Run(30);
    const Vec3 stunned = pos();
    Run(30);
    EXPECT_LT(glm::length(pos() - stunned), 1e-3f);

    // The speed is restored in the same moment as Stop is called, so standing still from here on
    // is due to Stop and no longer to a speed of zero.
    agent->speed = 3.5f;
    agent->Stop();
    Run(30);
    EXPECT_TRUE(agent->isStopped());
    EXPECT_EQ(agent->velocity(), Vec3(0.0f));
    EXPECT_LT(glm::length(pos() - stunned), 1e-3f);
    agent->Resume();
    // No new destination is given: Stop must have kept the path for Resume to finish it.
    EXPECT_TRUE(RunUntilArrived(600));
    EXPECT_LT(glm::length(pos() - Vec3(-5, 0, -9)), 0.2f);
}

TEST_F(NavAgentTest, SpeedsUpFromRestNoFasterThanItsAcceleration) {
    for (const float acceleration : {2.0f, 8.0f}) {  // set on an agent already walking the crowd
        SCOPED_TRACE(acceleration);
        ASSERT_TRUE(agent->Warp({-5, 0, 0}));
        agent->acceleration = acceleration;
        ASSERT_TRUE(agent->SetDestination({-5, 0, -9}));
        // Starting from zero also demands that Warp left no speed from the round before, or the
        // first frame of the second round would exceed its limit.
        float previous = 0.0f;
        for (int i = 0; i < 15; ++i) {
            world.Frame(kDt);
            const float v = glm::length(agent->velocity());
            EXPECT_LE(v - previous, acceleration * kDt + 1e-3f) << "frame " << i;
            previous = v;
        }
        // Fifteen frames are 0.25 s. At 8 m/s² that allows 2 m/s and the agent must pass 1.2; at 2
        // m/s² it allows 0.5 and must pass 0.3. Both stay below its walking speed, which would
        // otherwise hide the acceleration.
        EXPECT_GT(previous, 0.6f * acceleration * 15 * kDt) << "and does speed up";
    }
}

TEST_F(NavAgentTest, RepeatingTheSameDestinationEveryFrameDoesNotHoldItBack) {
    const Vec3 goal{-5, 0, -8};
    int frames = 0;
    agent->SetDestination(goal);
    ASSERT_TRUE(RunUntilArrived(600, [&] {
        ++frames;
        agent->SetDestination(goal);  // the enemy's patrol does this
    }));
    // At full speed 8 m take about 137 frames; the rest is room for speeding up and slowing down.
    // Losing speed at each repeated call would use it up.
    EXPECT_LT(frames, 200) << "8 m at 3.5 m/s";
}

TEST_F(NavAgentTest, AnAgentMovedByCodeWalksOnFromWhereItWasPut) {
    ASSERT_TRUE(agent->SetDestination({-5, 0, -8}));
    Run(20);
    // Writing the transform directly keeps the path, so the agent must reach its old destination
    // from the new place without being told again. Warp, further down, drops the path instead.
    agent->transform().SetPosition({-8, 0, -2});
    Run(1);
    EXPECT_LT(glm::length(pos() - Vec3(-8, 0, -2)), 0.2f);
    EXPECT_TRUE(RunUntilArrived(600));
    EXPECT_LT(glm::length(pos() - Vec3(-5, 0, -8)), 0.2f);

    EXPECT_FALSE(agent->Warp({50, 0, 50}));
    EXPECT_TRUE(agent->Warp({7, 3, 7}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(pos().y, 3.0f, 0.15f);
}

TEST_F(NavAgentTest, ARebuiltNavMeshKeepsAgentsOnTheirWay) {
    ASSERT_TRUE(agent->SetDestination({-5, 0, -8}));
    Run(20);
    // The mesh is replaced while the agent is under way, and no destination is set again
    // afterwards.
    ASSERT_TRUE(nav->Rebuild());
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(RunUntilArrived(600));
    EXPECT_LT(glm::length(pos() - Vec3(-5, 0, -8)), 0.2f);
}

TEST_F(NavAgentTest, ItsKinematicCapsuleSetsOffTriggersOnItsWay) {
    auto* capsule = agent->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr) << "added in Awake";
    EXPECT_TRUE(capsule->kinematic);
    EXPECT_FALSE(capsule->isTrigger);
    // The volume lies across the straight way from z = 0 to z = -8. The agent spends many frames
    // inside its 1 m depth, yet must be reported as entering once.
    GameObject* volume = Box(world, "DoorTrigger", {-6, 0, -5}, {-4, 2, -4}, true);
    auto* probe = volume->AddComponent<TriggerProbe>();
    ASSERT_TRUE(agent->SetDestination({-5, 0, -8}));
    ASSERT_TRUE(RunUntilArrived(600));
    EXPECT_EQ(probe->enters, 1);
    EXPECT_EQ(probe->last, &agent->gameObject());
}

TEST(NavAgentSetup, ItsOwnCollidersBecomeKinematicAndACapsuleIsAddedOnlyWhenNoneIsSolid) {
    for (const bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "only a trigger volume (the enemy's stun volume)" : "a solid box");
        World world;
        GameObject* o = world.CreateObject("Enemy");
        world.BeginBatch();
        auto* box = o->AddComponent<BoxCollider>();
        // Set before the agent is added, because whether the box is solid decides if the agent
        // needs a capsule of its own.
        box->isTrigger = trigger;
        o->AddComponent<NavAgent>();
        world.EndBatch();
        EXPECT_TRUE(box->kinematic);
        auto* capsule = o->GetComponent<CapsuleCollider>();
        EXPECT_EQ(capsule != nullptr, trigger);
        if (capsule) {
            EXPECT_TRUE(capsule->kinematic && !capsule->isTrigger);
        }
    }
}

// A moving target far away across a large mesh: the destination changes every frame,
// as when the enemy chases the player through the building.
TEST(NavAgentChase, ATargetThatMovesEveryFrameIsStillReachedByTheWholeWay) {
    ProcessState::ResetAll();
    World world;
    NavService& nav = *world.AddService(std::make_unique<NavService>(world));
    ASSERT_TRUE(nav.Build(testgeo::Building{}.Triangles()));
    GameObject* o = world.CreateObject("Enemy");
    // The mesh is built and the object placed before the agent is added, and it must be on the
    // mesh before any frame has run.
    o->transform().SetPosition({35, 0, 35});
    auto* agent = o->AddComponent<NavAgent>();
    agent->speed = 5.0f;
    agent->stoppingDistance = 1.0f;
    ASSERT_TRUE(agent->isOnNavMesh());
    // Height 6 is two floors up, so the way leads over two stairs.
    Vec3 target{5, 6, 35};
    bool caught = false;
    for (int i = 0; i < 60 * 60 && !caught; ++i) {
        // The target swings between z = 33 and 37 by at most 0.02 m a frame, about 1.2 m/s, well
        // below the agent's 5 m/s.
        target.z = 35.0f + 2.0f * std::sin(static_cast<float>(i) * 0.01f);
        ASSERT_TRUE(agent->SetDestination(target));
        world.Frame(kDt);
        // Half a metre more than the stopping distance, since the target keeps moving while the
        // agent halts. The loop gives up after 3600 frames, one minute.
        caught = glm::length(o->transform().position() - target) < 1.5f;
    }
    EXPECT_TRUE(caught) << "stuck at " << o->transform().position().x << "," << o->transform().position().y << ","
                        << o->transform().position().z;
}

}  // namespace
}  // namespace qh
