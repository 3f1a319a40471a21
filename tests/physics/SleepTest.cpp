#include <functional>
#include <string>
#include <vector>

#include "physics/PhysicsFixture.h"

namespace qh::test {
namespace {

// Moves its object by code every physics step, like a door leaf swinging.
class Pushing : public Component {
public:
    void FixedUpdate() override { transform().Translate(velocity * Time::fixedDeltaTime()); }
    Vec3 velocity{0.0f};
};

// A crate that has come to rest asleep on the floor, with the ways a sleeper is woken.
class SleepTest : public PhysicsTest {
public:
    // The table's cases set up their pokes through these.
    using PhysicsTest::Body;
    using PhysicsTest::Box;
    using PhysicsTest::physics;

    SleepTest() {
        Floor();
        crate = Body("Crate", Vec3(0.0f, 0.5f, 0.0f));
        rb = crate->GetComponent<Rigidbody>();
        Step(250);
    }
    Vec3 At() const { return crate->transform().position(); }

    GameObject* crate = nullptr;
    Rigidbody* rb = nullptr;
};

TEST_F(SleepTest, EveryWayOfWakingASleeperMovesIt) {
    struct Case {
        const char* how;
        std::function<void(SleepTest&)> poke;
        int steps;
        std::function<bool(Vec3)> moved;
    };
    const Case cases[] = {
        {"a loose body runs into it",
         [](SleepTest& t) { t.Body("Ball", Vec3(-3.0f, 0.5f, 0.0f))->GetComponent<Rigidbody>()->SetVelocity({8, 0, 0}); },
         60, [](Vec3 p) { return p.x > 0.3f; }},
        {"a moving solid pushes it",
         [](SleepTest& t) {
             GameObject* leaf = t.Box("Leaf", Vec3(-2.0f, 0.5f, 0.0f), Vec3(1.0f, 1.0f, 2.0f));
             leaf->GetComponent<BoxCollider>()->kinematic = true;
             leaf->AddComponent<Pushing>()->velocity = Vec3(2.0f, 0.0f, 0.0f);
         },
         60, [](Vec3 p) { return p.x > 0.3f; }},
        {"a body falls onto its edge",
         [](SleepTest& t) { t.Body("Brick", Vec3(0.45f, 2.5f, 0.0f), 0.5f); }, 100,
         [](Vec3 p) { return p != Vec3(0.0f, 0.5f, 0.0f); }},
        {"velocity", [](SleepTest& t) { t.rb->SetVelocity({0, 4, 0}); }, 5, [](Vec3 p) { return p.y > 0.8f; }},
        {"impulse", [](SleepTest& t) { t.rb->AddForce({0, 4, 0}, ForceMode::Impulse); }, 5,
         [](Vec3 p) { return p.y > 0.8f; }},
        {"impulse at a point", [](SleepTest& t) { t.rb->AddForceAtPosition({4, 0, 0}, t.At() + Vec3(0, 0.4f, 0)); },
         10, [](Vec3 p) { return p.x > 0.2f; }},
        {"moved by code", [](SleepTest& t) { t.crate->transform().SetPosition({0, 3, 0}); }, 10,
         [](Vec3 p) { return p.y < 2.9f && p.y > 0.6f; }},
        {"world gravity turned up",
         [](SleepTest& t) { t.physics->SetGravity({0, 9.81f, 0}); }, 20, [](Vec3 p) { return p.y > 0.8f; }},
        {"gravity written off, then a nudge by code",
         [](SleepTest& t) {
             t.rb->useGravity = false;
             t.crate->transform().SetPosition(t.At() + Vec3(0, 1, 0));
         },
         30, [](Vec3 p) { return p.y > 1.4f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(rb->IsSleeping());
        c.poke(*this);
        Step(c.steps);
        EXPECT_TRUE(c.moved(At())) << "at " << At().x << ", " << At().y << ", " << At().z;
        // Put everything back the way the fixture left it.
        physics->SetGravity({0, -9.81f, 0});
        for (const char* name : {"Ball", "Leaf", "Brick"})
            if (GameObject* o = world.Find(name)) world.Destroy(o);
        rb->useGravity = true;
        crate->transform().SetPositionAndRotation(Vec3(0.0f, 0.5f, 0.0f), Quat(1, 0, 0, 0));
        rb->SetVelocity(Vec3(0.0f));
        rb->SetAngularVelocity(Vec3(0.0f));
        Step(250);
    }
}

TEST_F(SleepTest, AWrittenMassWakesItAndASleeperStaysSolid) {
    ASSERT_TRUE(rb->IsSleeping());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(-5.0f, 0.5f, 0.0f), kRight, hit));
    EXPECT_EQ(hit.gameObject, crate);
    ASSERT_TRUE(Physics::SphereCast(Vec3(-5.0f, 0.5f, 0.0f), 0.2f, kRight, hit));
    EXPECT_EQ(hit.gameObject, crate);

    // A body dropped onto it rests on it, neither falling through nor waking it for good.
    GameObject* top = Body("Top", Vec3(0.0f, 2.5f, 0.0f), 0.5f);
    Step(300);
    EXPECT_NEAR(top->transform().position().y, 1.25f, 0.03f);
    EXPECT_NEAR(At().y, 0.5f, 0.02f);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_TRUE(top->GetComponent<Rigidbody>()->IsSleeping());

    rb->mass = 4.0f;
    Step(1);
    EXPECT_FALSE(rb->IsSleeping()) << "a changed field wakes the body as it always did";
    Step(300);
    EXPECT_TRUE(rb->IsSleeping()) << "and it falls asleep again";
    EXPECT_NEAR(At().y, 0.5f, 0.02f);
}

// A static volume placed or moved by code around a sleeper meets it as it meets anything else,
// also after another body fell asleep (each falling asleep tidies the sleepers' pairs).
TEST_F(SleepTest, AStaticTriggerMovedByCodeMeetsASleeper) {
    using Events = std::vector<std::string>;
    ASSERT_TRUE(rb->IsSleeping());
    GameObject* zone = Trigger("Zone", Vec3(0.0f, 0.5f, 0.0f), Vec3(2.0f, 1.0f, 2.0f));
    auto* log = zone->AddComponent<TriggerLog>();
    Step(2);
    EXPECT_EQ(log->events, (Events{"enter:Crate"}));

    // Sliding 2 mm a step, still around the crate, while another body falls asleep.
    auto* slide = zone->AddComponent<Pushing>();
    slide->velocity = Vec3(0.1f, 0.0f, 0.0f);
    Body("Other", Vec3(6.0f, 0.5f, 6.0f));
    Step(150);
    slide->velocity = Vec3(0.0f);
    ASSERT_TRUE(world.Find("Other")->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(log->events, (Events{"enter:Crate"}));
    zone->transform().SetPosition(Vec3(6.0f, 0.5f, 0.0f));
    Step(2);
    EXPECT_EQ(log->events, (Events{"enter:Crate", "exit:Crate"}));
    zone->transform().SetPosition(Vec3(0.2f, 0.5f, 0.0f));
    Step(2);
    EXPECT_EQ(log->events, (Events{"enter:Crate", "exit:Crate", "enter:Crate"}));
    EXPECT_TRUE(rb->IsSleeping()) << "a trigger never wakes it";
}

}  // namespace
}  // namespace qh::test
