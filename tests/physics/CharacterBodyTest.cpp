/*
 * Tests the character controller by walking a body through small box levels and looking at where
 * it ends up. Walker calls Move once in each physics step and records the returned flags, while
 * Pusher records contacts and shoves loose bodies. A typical test builds its level, spawns a
 * walker, runs a number of steps, then checks position, grounded state and flags. Resting bodies
 * float 0.08 m, the skin width, above the floor, and the expected heights include it.
 */
#include <cmath>

#include "physics/PhysicsFixture.h"

namespace qh::test {
namespace {

// Walks like the player: a horizontal speed, a push into the ground while grounded,
// gravity while in the air; one Move per physics step.
class Walker : public Component {
public:
    // isGrounded still reflects the previous Move here, so that decides between pushing down and
    // falling. The push of 10 m/s keeps the feet on descending stairs: running at 7 m/s down steps
    // of 0.25 by 0.4 m needs about 4.4 m/s downwards.
    void FixedUpdate() override {
        const float dt = Time::fixedDeltaTime();
        if (body->isGrounded())
            vertical = -10.0f;
        else
            vertical -= 9.81f * 2.0f * dt;
        const Vec3 v = direction * speed + Vec3(0.0f, vertical, 0.0f);
        // Move takes a distance, not a speed, hence the factor dt. One entry is added for each
        // step, so tests can index the list by step.
        flags.push_back(body->Move(v * dt));
    }
    // Must be set before the first physics step, since FixedUpdate uses it unchecked; Spawn does
    // so.
    CharacterBody* body = nullptr;
    Vec3 direction{0.0f};
    float speed = 4.2f;
    float vertical = 0.0f;
    std::vector<CollisionFlags> flags;
};

// Pushes loose things it walks into.
class Pusher : public Component {
public:
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        hits.push_back(hit);
        // Static colliders come without a rigidbody and kinematic ones are not meant to be pushed,
        // so both are recorded only.
        if (hit.rigidbody && !hit.rigidbody->isKinematic)
            hit.rigidbody->AddForceAtPosition(hit.moveDirection * 0.5f, hit.point);
    }
    std::vector<ControllerColliderHit> hits;
};

class CharacterBodyTest : public PhysicsTest {
protected:
    // The object's position is the point between the feet, not the middle of the body.
    Walker* Spawn(Vec3 feet, Vec3 direction) {
        GameObject* o = world.CreateObject("Player");
        o->transform().SetPosition(feet);
        auto* body = o->AddComponent<CharacterBody>();
        auto* w = o->AddComponent<Walker>();
        w->body = body;
        w->direction = direction;
        return w;
    }
    static float Feet(const Walker* w) { return w->gameObject().transform().position().y; }
};

TEST_F(CharacterBodyTest, WalksACorridorAndClimbsTheStairToTheSecondFloor) {
    Floor(0.0f, Vec3(4.0f, 1.0f, 10.0f), 0.0f);  // z from -5 to 5
    Box("WallLeft", Vec3(-2.5f, 3.0f, 5.0f), Vec3(1.0f, 6.0f, 40.0f));
    Box("WallRight", Vec3(2.5f, 3.0f, 5.0f), Vec3(1.0f, 6.0f, 40.0f));
    // Step 0 covers z 5.0 to 5.4 with its top at 0.25; step 11 ends at z = 9.8 with its top at 3,
    // exactly where the second floor begins. A gap or lip there would test something else.
    for (int i = 0; i < 12; ++i) {  // 0.25 m risers, 0.4 m treads, up to y = 3
        const float top = 0.25f * static_cast<float>(i + 1);
        Box("Step", Vec3(0.0f, top * 0.5f, 5.2f + 0.4f * static_cast<float>(i)), Vec3(4.0f, top, 0.4f));
    }
    Box("SecondFloor", Vec3(0.0f, 2.5f, 15.0f), Vec3(4.0f, 1.0f, 10.4f));  // z from 9.8 to 20.2
    Box("EndWall", Vec3(0.0f, 5.0f, 20.7f), Vec3(4.0f, 6.0f, 1.0f));
    Walker* w = Spawn(Vec3(0.0f, 0.2f, -3.0f), kForward);

    Step(300);

    const Vec3 p = w->gameObject().transform().position();
    EXPECT_NEAR(p.y, 3.0f + 0.08f, 0.03f) << "stands on the second floor, skinWidth above it";
    EXPECT_GT(p.z, 18.0f);
    // The wall's face is at z = 20.2 and the body's radius is 0.5, so its centre cannot pass 19.7.
    EXPECT_LT(p.z, 20.2f - 0.5f) << "stopped by the end wall";
    EXPECT_TRUE(w->body->isGrounded());
    EXPECT_TRUE(w->body->collisionFlags() & Sides);

    // And back down, running, without leaving the steps.
    w->direction = -kForward;
    w->speed = 7.0f;
    // Drops the flags of the climb, so the loop below judges only the way down.
    w->flags.clear();
    Step(150);
    EXPECT_NEAR(Feet(w), 0.08f, 0.01f);
    EXPECT_LT(w->gameObject().transform().position().z, 0.0f);
    for (size_t i = 0; i < w->flags.size(); ++i) EXPECT_TRUE(w->flags[i] & Below) << "in the air at step " << i;
}

TEST_F(CharacterBodyTest, SlidesAlongAWallHitAtFortyFiveDegrees) {
    Floor();
    Box("Wall", Vec3(2.5f, 1.5f, 0.0f), Vec3(1.0f, 3.0f, 40.0f));  // face at x = 2
    Walker* w = Spawn(Vec3(0.0f, 0.0f, 0.0f), glm::normalize(Vec3(1.0f, 0.0f, 1.0f)));
    // Lets the body settle on the floor first, so that the flags checked later belong to steady
    // walking.
    Step(10);
    w->flags.clear();

    Step(50);

    const Vec3 p = w->gameObject().transform().position();
    EXPECT_LE(p.x, 2.0f - 0.5f) << "never inside the wall";
    // The centre must lie between 1.37 and 1.5: radius and skin width away from the face, with 5
    // cm of slack.
    EXPECT_GT(p.x, 2.0f - 0.5f - 0.08f - 0.05f) << "pressed against it";
    // Along the wall it keeps the tangential part of its speed: 4.2 * cos 45° per second.
    EXPECT_GT(p.z, 0.8f * 4.2f * std::cos(glm::radians(45.0f)));
    // Equality rather than a bit test: nothing but the wall and the floor may be touched.
    EXPECT_EQ(w->flags.back(), Sides | Below);
}

TEST_F(CharacterBodyTest, GroundedOnTheFloorAndNotInTheAir) {
    Floor();
    Walker* w = Spawn(Vec3(0.0f, 2.0f, 0.0f), Vec3(0.0f));
    Step(1);
    EXPECT_FALSE(w->body->isGrounded());
    EXPECT_EQ(w->flags.back(), None);

    Step(60);
    EXPECT_TRUE(w->body->isGrounded());
    EXPECT_NEAR(Feet(w), 0.08f, 0.01f) << "rests skinWidth above the floor, never in it";

    w->direction = kForward;  // walking in the open touches only the ground
    Step(30);
    // Only the last 30 entries belong to the walk. Equality rules out a side contact reported from
    // flat ground.
    for (size_t i = w->flags.size() - 30; i < w->flags.size(); ++i) EXPECT_EQ(w->flags[i], Below) << "step " << i;
    EXPECT_NEAR(w->body->velocity().z, 4.2f, 0.05f);
    EXPECT_NEAR(Feet(w), 0.08f, 0.01f);
}

TEST_F(CharacterBodyTest, BumpsItsHeadOnACeiling) {
    Floor();
    Box("Ceiling", Vec3(0.0f, 2.5f + 0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));  // underside at 2.5
    Walker* w = Spawn(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f));
    Step(5);
    // Calls Move directly for a single 1 m lift, bypassing Walker's push into the ground. The head
    // starts at about 2.08, so only some 0.4 m are free below the ceiling.
    const CollisionFlags f = w->body->Move(Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(f, Above);
    EXPECT_LT(Feet(w) + 2.0f, 2.5f) << "the head stays below the ceiling";
}

TEST_F(CharacterBodyTest, WalksThroughADoorwayWhoseLintelIsBelowTheHeightOfAStep) {
    // The player's body (1.8 m, stepping 0.35 m) at a 1 m doorway 2.1 m high in a 0.2 m wall:
    // lifted for a step its top would meet the lintel, yet the doorway fits it at floor height.
    Floor(0.0f, Vec3(10.0f, 1.0f, 20.0f), 0.0f);
    Box("PostLeft", Vec3(-2.75f, 1.5f, 3.0f), Vec3(4.5f, 3.0f, 0.2f));
    Box("PostRight", Vec3(2.75f, 1.5f, 3.0f), Vec3(4.5f, 3.0f, 0.2f));
    Box("Lintel", Vec3(0.0f, 2.55f, 3.0f), Vec3(1.0f, 0.9f, 0.2f));
    Walker* w = Spawn(Vec3(0.0f, 0.0f, 0.0f), kForward);
    // The body's top is at 1.8 + 0.08 = 1.88 and fits under the lintel at 2.1; raised by a step of
    // 0.35 it would reach 2.23 and hit it. The centre is half the height, which keeps the feet at
    // the object's position. All four values are set before the first step.
    w->body->radius = 0.35f;
    w->body->height = 1.8f;
    w->body->center = Vec3(0.0f, 0.9f, 0.0f);
    w->body->stepOffset = 0.35f;

    Step(120);

    EXPECT_GT(w->gameObject().transform().position().z, 6.0f) << "through the doorway and on";
    EXPECT_TRUE(w->body->isGrounded());
    EXPECT_LT(Feet(w), 0.1f) << "walked, not lifted";
}

// A case uses either the slope or the ledge height and leaves the other at 0. The name also
// becomes part of the test's name.
struct Obstacle {
    const char* name;
    float slopeDegrees;  // a ramp, or 0 for a ledge
    float ledgeHeight;
    bool climbs;
};

class CharacterObstacleTest : public CharacterBodyTest, public ::testing::WithParamInterface<Obstacle> {};

TEST_P(CharacterObstacleTest, ClimbsWhatIsLowOrGentleEnoughAndNothingElse) {
    const Obstacle o = GetParam();
    Floor();
    if (o.slopeDegrees > 0.0f) {
        // The centre lies 5 m up the slope from the foot and 0.1 m below the surface along its
        // normal. At 30 degrees that is y = 2.5 - 0.087 = 2.413 and z = 3 + 4.33 + 0.05 = 7.38.
        // The rotation is negative because a positive angle about x would tip the +z end down.
        const float a = glm::radians(o.slopeDegrees);
        // 10 m long, 0.2 m thick, its top surface leaving the floor at z = 3 and rising towards +z.
        const Vec3 c{0.0f, 5.0f * std::sin(a) - 0.1f * std::cos(a), 3.0f + 5.0f * std::cos(a) + 0.1f * std::sin(a)};
        Box("Ramp", c, Vec3(4.0f, 0.2f, 10.0f), glm::angleAxis(-a, Vec3(1.0f, 0.0f, 0.0f)));
    } else {
        Box("Ledge", Vec3(0.0f, o.ledgeHeight * 0.5f, 13.0f), Vec3(4.0f, o.ledgeHeight, 20.0f));  // from z = 3
    }
    Walker* w = Spawn(Vec3(0.0f, 0.0f, 0.0f), kForward);

    Step(100);

    // Feet on plain floor are at 0.08, and on the lower ledge at 0.36, so the two limits separate
    // climbing from staying below with room on both sides.
    if (o.climbs)
        EXPECT_GT(Feet(w), 0.25f) << o.name;
    else
        EXPECT_LT(Feet(w), 0.12f) << o.name;
    EXPECT_EQ(w->body->isGrounded(), true) << o.name;
}

INSTANTIATE_TEST_SUITE_P(Obstacles, CharacterObstacleTest,
                         ::testing::Values(Obstacle{"ramp at 30 degrees", 30.0f, 0.0f, true},
                                           Obstacle{"ramp at 40 degrees", 40.0f, 0.0f, true},
                                           Obstacle{"ramp at 60 degrees", 60.0f, 0.0f, false},
                                           Obstacle{"ledge of 0.28", 0.0f, 0.28f, true},
                                           Obstacle{"ledge of 0.45", 0.0f, 0.45f, false}),
                         [](const auto& info) {
                             // GoogleTest does not accept spaces or dots in parameter names, so
                             // "ledge of 0.28" becomes "ledge_of_0_28". The names must stay
                             // distinct after this replacement.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(CharacterBodyTest, ReportsEachColliderItTouchesAndLeavesPushingToTheHook) {
    Floor();
    GameObject* crate = Body("Crate", Vec3(0.0f, 0.5f, 3.0f));
    Walker* w = Spawn(Vec3(0.0f, 0.0f, 0.0f), kForward);
    auto* pusher = w->gameObject().AddComponent<Pusher>();
    Step(10);

    Step(40);

    // These flags make sure both contacts really occurred; with an empty list the checks in the
    // loop would pass without testing anything.
    bool floor = false, crateHit = false;
    for (const auto& h : pusher->hits) {
        EXPECT_EQ(h.controller, w->body);
        if (h.gameObject->name == "Floor") {
            floor = true;
            EXPECT_EQ(h.rigidbody, nullptr);
        }
        if (h.gameObject == crate) {
            crateHit = true;
            EXPECT_EQ(h.rigidbody, crate->GetComponent<Rigidbody>());
            // The normal points from the crate back towards the walker, who comes from smaller z.
            EXPECT_NEAR(h.normal.z, -1.0f, 0.1f);
            EXPECT_NEAR(glm::length(h.moveDirection), 1.0f, 1e-4f);
        }
    }
    EXPECT_TRUE(floor);
    EXPECT_TRUE(crateHit);
    EXPECT_GT(crate->transform().position().z, 3.1f) << "pushed by the hook's impulses";
}

TEST_F(CharacterBodyTest, DoesNotCollideWithWhatItCarries) {
    Floor();
    Walker* w = Spawn(Vec3(0.0f, 0.0f, 0.0f), kForward);
    // Held right in front of the body, in its walking direction, so it would block the way if it
    // counted as an obstacle.
    GameObject* held = Body("Held", Vec3(0.0f, 1.0f, 0.7f), 0.4f);
    held->transform().SetParent(&w->gameObject().transform());
    auto* rb = held->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->isKinematic = true;
    Step(60);
    EXPECT_GT(w->gameObject().transform().position().z, 3.0f);
    EXPECT_NEAR(held->transform().position().z - w->gameObject().transform().position().z, 0.7f, 1e-3f);
}

TEST_F(CharacterBodyTest, PushedOutOfAWallItWasPlacedIn) {
    Floor();
    Box("Wall", Vec3(1.0f, 1.5f, 0.0f), Vec3(1.0f, 3.0f, 10.0f));  // face at x = 0.5
    // With a radius of 0.5 the body reaches x = 0.8, which is 0.3 m into the wall. To be free of
    // it, its centre has to move back to x = 0 or less.
    Walker* w = Spawn(Vec3(0.3f, 0.0f, 0.0f), Vec3(0.0f));
    Step(5);
    EXPECT_LE(w->gameObject().transform().position().x, 0.5f - 0.5f + 1e-3f);
}

TEST_F(CharacterBodyTest, ShovedTowardsAThinWallItStaysOnItsOwnSide) {
    // Something solid (the enemy's capsule) walks into the body standing against a 0.2 m wall:
    // pushed out of it, the body must stop at the wall, never come out on the far side.
    Floor();
    Box("Wall", Vec3(0.0f, 1.5f, 2.0f), Vec3(10.0f, 3.0f, 0.2f));  // faces at z = 1.9 and 2.1
    GameObject* shover = Box("Shover", Vec3(0.0f, 1.0f, 0.0f), Vec3(1.0f, 2.0f, 1.0f));
    shover->GetComponent<BoxCollider>()->kinematic = true;
    Walker* w = Spawn(Vec3(0.0f, 0.0f, 1.2f), Vec3(0.0f));
    Step(5);
    for (int i = 0; i < 40; ++i) {
        // The shover advances 5 cm a step until its front is at z = 2, past the wall's near face.
        // From step 8, with its front at 0.9, less than the body's full width is left before the
        // wall, so the body is squeezed from both sides.
        shover->transform().SetPosition(Vec3(0.0f, 1.0f, std::min(0.05f * static_cast<float>(i), 1.5f)));
        Step(1);
        // Checked after each step against the middle of the wall, so a body that slips through is
        // caught at the step where it happens.
        ASSERT_LT(w->gameObject().transform().position().z, 2.0f) << "through the wall at step " << i;
    }
}

}  // namespace
}  // namespace qh::test
