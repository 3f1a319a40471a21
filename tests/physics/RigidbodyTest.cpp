/*
 * Checks how rigid bodies move and how they stay in step with their transforms in both directions.
 * Bodies are driven by gravity, forces, written velocities, a moving parent or a direct transform
 * change, then read back after a known number of steps. Expected values follow from a 0.02 s step,
 * so 50 steps make one second. Several tests write plain fields such as mass or useGravity and
 * call no setter, and these writes must still take effect.
 */
#include <cmath>

#include "physics/PhysicsFixture.h"

namespace qh::test {
namespace {

// Moves its object by code every frame, like an animated door.
class Slider : public Component {
public:
    void Update() override { transform().Translate(Vec3(Time::deltaTime() * 2.0f, 0.0f, 0.0f)); }
};

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsUnderGravityOnlyWhileGravityIsOn) {
    GameObject* a = Body("Falling", Vec3(0.0f, 10.0f, 0.0f));
    GameObject* b = Body("Floating", Vec3(5.0f, 10.0f, 0.0f));
    b->GetComponent<Rigidbody>()->useGravity = false;  // a plain field write counts too

    Step(25);
    const float t = 0.5f;
    // 25 steps of 0.02 s. The formula gives about 8.77, but adding up whole steps lands near 8.73,
    // hence the wide tolerance. Velocity grows by equal amounts per step and can be checked more
    // tightly.
    EXPECT_NEAR(a->transform().position().y, 10.0f - 0.5f * 9.81f * t * t, 0.15f);
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity().y, -9.81f * t, 0.05f);
    EXPECT_FLOAT_EQ(b->transform().position().y, 10.0f);

    b->GetComponent<Rigidbody>()->SetUseGravity(true);
    Step(25);
    EXPECT_LT(b->transform().position().y, 9.0f);
    EXPECT_EQ(Physics::gravity(), Vec3(0.0f, -9.81f, 0.0f));
}

TEST_F(RigidbodyTest, ComesToRestOnTheFloorAndSleeps) {
    Floor();
    GameObject* crate = Body("Crate", Vec3(0.0f, 3.0f, 0.0f));
    Step(250);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(RigidbodyTest, KinematicBodyParentedToAMovingObjectFollowsIt) {
    GameObject* door = world.CreateObject("Door");
    door->AddComponent<Slider>();
    GameObject* lock = Body("Lock", Vec3(0.0f, 1.0f, 3.0f), 0.5f);
    // The lock keeps its world position when parented, since the door is still at the origin, so
    // the door's 2 m become the lock's x.
    lock->transform().SetParent(&door->transform());
    lock->GetComponent<Rigidbody>()->isKinematic = true;

    Step(50);  // one second: the door moved 2 m along x

    EXPECT_NEAR(lock->transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(lock->transform().position().y, 1.0f, 1e-4f) << "no gravity on a kinematic body";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(2.0f, 1.0f, 0.0f), kForward, hit));
    EXPECT_EQ(hit.gameObject, lock) << "the body itself moved, not just its transform";
    // The place the lock started from must be empty too, or a stale shape would still be there.
    EXPECT_FALSE(Physics::Raycast(Vec3(0.0f, 1.0f, 0.0f), kForward, hit));
}

TEST_F(RigidbodyTest, HeldItemIsCarriedThenThrown) {
    Floor();
    GameObject* hand = world.CreateObject("Hand");
    hand->transform().SetPosition(Vec3(0.0f, 1.5f, 0.0f));
    hand->AddComponent<Slider>();
    GameObject* item = Body("Bottle", Vec3(3.0f, 0.5f, 3.0f), 0.3f);
    auto* rb = item->GetComponent<Rigidbody>();
    Step(60);  // at rest on the floor

    // Picked up: a very light, slow, weightless body placed in the hand.
    rb->angularDrag = 10.0f;
    rb->drag = 10.0f;
    rb->useGravity = false;
    // Bullet takes a mass of zero to mean a static body, yet the item must still ride along with
    // the hand.
    rb->mass = 0.0f;
    // Placed before parenting, so the offset from the hand is zero. In the 30 steps below the hand
    // travels 1.2 m, far more than the 0.05 m allowed.
    item->transform().SetPosition(hand->transform().position());
    item->transform().SetParent(&hand->transform());
    Step(30);
    EXPECT_NEAR(glm::length(item->transform().position() - hand->transform().position()), 0.0f, 0.05f)
        << "carried along with the hand";

    // Thrown: gravity on, mass 1, detached, an impulse.
    rb->SetUseGravity(true);
    rb->mass = 1.0f;
    rb->drag = 0.05f;
    rb->angularDrag = 0.0f;
    item->transform().SetParent(nullptr);
    const Vec3 impulse{0.0f, 5.0f * 2.3f, 10.0f * 2.3f};
    const Vec3 before = rb->velocity();
    // No step lies between writing the mass and this call, so the impulse itself must use the new
    // mass. At mass 1 the velocity changes by exactly the impulse, (0, 11.5, 23).
    rb->AddForce(impulse, ForceMode::Impulse);
    EXPECT_NEAR(glm::length(rb->velocity() - before - impulse), 0.0f, 1e-3f) << "impulse / mass, with the new mass";
    const float z0 = item->transform().position().z;
    Step(10);
    // 0.2 s at 23 m/s is 4.6 m, and the light drag takes off only a little.
    EXPECT_GT(item->transform().position().z - z0, 4.0f);
}

TEST_F(RigidbodyTest, TransformMovedByCodePlacesTheBodyAndKeepsItsVelocity) {
    GameObject* item = Body("Crate", Vec3(0.0f, 5.0f, 0.0f));
    auto* rb = item->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity(Vec3(1.0f, 0.0f, 0.0f));
    Step(5);
    item->transform().SetPosition(Vec3(20.0f, 5.0f, 0.0f));
    Step(1);
    // One step at 1 m/s adds 0.02 m to the new position.
    EXPECT_NEAR(item->transform().position().x, 20.02f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ForceModesAndDrag) {
    struct Case {
        const char* name;
        ForceMode mode;
        float mass;
        float drag;
        float expectedVz;  // right after one physics step
    };
    // An impulse is divided by mass, 10 / 2 = 5, while a velocity change ignores it. A force also
    // counts for just one step: 10 x 0.02 / 2 = 0.1. Drag divides the speed by 1 + drag x step, so
    // 10 / 1.2 = 8.33; multiplying by 1 - 0.2 would give 8 and fail.
    const Case cases[] = {
        {"impulse", ForceMode::Impulse, 2.0f, 0.0f, 5.0f},
        {"velocity change", ForceMode::VelocityChange, 2.0f, 0.0f, 10.0f},
        {"force for one step", ForceMode::Force, 2.0f, 0.0f, 10.0f * 0.02f / 2.0f},
        {"impulse slowed by drag", ForceMode::Impulse, 1.0f, 10.0f, 10.0f / (1.0f + 10.0f * 0.02f)},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bodies of earlier cases stay in the world, so each new one starts 5 m further along x,
        // clear of them.
        GameObject* o = Body(c.name, Vec3(x += 5.0f, 5.0f, 0.0f));
        auto* rb = o->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->mass = c.mass;
        rb->drag = c.drag;
        rb->angularDrag = 0.0f;
        rb->AddForce(Vec3(0.0f, 0.0f, 10.0f), c.mode);
        Step(1);
        EXPECT_NEAR(rb->velocity().z, c.expectedVz, 1e-3f);
    }
}

TEST_F(RigidbodyTest, ImpulseAtAPointAlsoSpinsTheBody) {
    GameObject* o = Body("Cube", Vec3(0.0f, 5.0f, 0.0f));
    auto* rb = o->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->AddForceAtPosition(Vec3(0.0f, 0.0f, 1.0f), Vec3(1.0f, 5.0f, 0.0f));
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
    // The arm (1, 0, 0) crossed with the impulse (0, 0, 1) gives (0, -1, 0). Divided by 1/6 that
    // is -6.
    EXPECT_NEAR(rb->angularVelocity().y, -6.0f, 1e-3f);  // I = m/6 for a unit cube
}

TEST_F(RigidbodyTest, FastThrownItemStopsAtAThinPane) {
    Box("Pane", Vec3(0.0f, 2.0f, 5.0f), Vec3(4.0f, 4.0f, 0.04f));
    GameObject* item = Body("Bottle", Vec3(0.0f, 2.0f, 0.0f), 0.2f);
    auto* rb = item->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // The item covers 0.46 m in a step, more than its own 0.2 m plus the pane's 0.04 m, so
    // checking only end positions could miss the pane. Unstopped it would be at z = 9.2 after 20
    // steps.
    rb->SetVelocity(Vec3(0.0f, 0.0f, 23.0f));  // the strongest throw
    Step(20);
    EXPECT_LT(item->transform().position().z, 5.0f);
}

TEST_F(RigidbodyTest, BecomingKinematicFreezesItAndDynamicAgainFreesIt) {
    GameObject* lock = Body("Lock", Vec3(0.0f, 5.0f, 0.0f));
    auto* rb = lock->GetComponent<Rigidbody>();
    rb->SetKinematic(true);
    Step(25);
    EXPECT_FLOAT_EQ(lock->transform().position().y, 5.0f);
    rb->SetKinematic(false);
    Step(25);
    // Half a second of free fall is about 1.2 m, enough to pass below 4.
    EXPECT_LT(lock->transform().position().y, 4.0f);
}

}  // namespace
}  // namespace qh::test
