/*
 * Checks the analytic sweep and the solid overlap test against tables of cases whose answers are
 * worked out by hand. UnitBox and Round build the shapes at the origin, and each table row moves
 * or turns them as needed. A sweep may hit, miss or decline the pair, and an overlap may be yes,
 * no or unknown, so rows for the declined pairs matter as much as the numeric ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/ColliderGeometry.h"

namespace qh::detail {
namespace {

WorldShape UnitBox(Quat rotation = Quat(1, 0, 0, 0)) {
    return {ColliderShape::Kind::Box, Vec3(0.0f), rotation, Vec3(1.0f), 0.5f, 0.0f};
}
// halfSegment leaves out the round caps: radius 0.3 with half segment 0.5 reaches 0.8 above and
// below the centre. A sphere passes 0.
WorldShape Round(ColliderShape::Kind kind, float radius, float halfSegment) {
    return {kind, Vec3(0.0f), Quat(1, 0, 0, 0), Vec3(0.0f), radius, halfSegment};
}

// The swept sphere or vertical capsule against boxes, spheres and capsules, by hand: faces,
// edges and corners of a box, a capsule's segment stretching a box, and the cases left to
// the general sweep.
TEST(SweepTest, SpheresAndCapsulesMeetBoxesAtFacesEdgesAndCorners) {
    // The centre travels at y 1.2, which is 0.2 above the top face. It stops where its distance to
    // the edge is 0.5, so sqrt(0.25 - 0.04) = 0.458 short of x -1, after 1.542.
    const float edge = 3.0f - 1.0f - std::sqrt(0.25f - 0.04f);
    // Here the centre is 0.2 off in both y and z, so 0.04 + 0.04 is taken from the squared radius,
    // giving about 1.588.
    const float corner = 3.0f - 1.0f - std::sqrt(0.25f - 0.08f);
    // The capsule's segment ends at 1.6 - 0.5 = 1.1, or 0.1 above the box, and its radius is 0.3.
    // Hence sqrt(0.09 - 0.01) = 0.283 and a distance of about 1.717.
    const float capsuleOnEdge = 3.0f - 1.0f - std::sqrt(0.09f - 0.01f);
    const struct Case {
        const char* what;
        WorldShape shape;
        Vec3 from, dir;
        float maxDistance, radius, halfSegment;
        SweepResult result;
        float distance;
        Vec3 normal, point;
    } cases[] = {
        {"face", UnitBox(), {-3, 0, 0}, {1, 0, 0}, 10, 0.5f, 0, SweepResult::Hit, 1.5f, {-1, 0, 0}, {-1, 0, 0}},
        {"edge",
         UnitBox(),
         {-3, 1.2f, 0},
         {1, 0, 0},
         10,
         0.5f,
         0,
         SweepResult::Hit,
         edge,
         glm::normalize(Vec3(-(2.0f - edge), 0.2f, 0)),
         {-1, 1, 0}},
        {"corner", UnitBox(), {-3, 1.2f, 1.2f}, {1, 0, 0}, 10, 0.5f, 0, SweepResult::Hit, corner,
         glm::normalize(Vec3(-(2.0f - corner), 0.2f, 0.2f)), {-1, 1, 1}},
        {"passes over", UnitBox(), {-3, 1.6f, 0}, {1, 0, 0}, 10, 0.5f, 0, SweepResult::Miss, 0, {}, {}},
        {"moving away", UnitBox(), {-3, 0, 0}, {-1, 0, 0}, 10, 0.5f, 0, SweepResult::Miss, 0, {}, {}},
        {"stops short", UnitBox(), {-3, 0, 0}, {1, 0, 0}, 1.4f, 0.5f, 0, SweepResult::Miss, 0, {}, {}},
        {"starts overlapping", UnitBox(), {-1.2f, 0, 0}, {1, 0, 0}, 10, 0.5f, 0, SweepResult::NotHandled, 0, {}, {}},
        {"capsule lands on top", UnitBox(), {0, 3, 0}, {0, -1, 0}, 10, 0.3f, 0.5f, SweepResult::Hit, 1.2f, {0, 1, 0},
         {0, 1, 0}},
        {"capsule's foot meets the top edge", UnitBox(), {-3, 1.6f, 0}, {1, 0, 0}, 10, 0.3f, 0.5f, SweepResult::Hit,
         capsuleOnEdge, glm::normalize(Vec3(-(2.0f - capsuleOnEdge), 0.1f, 0)), {-1, 1, 0}},
        {"capsule against a box turned about the vertical",
         UnitBox(glm::angleAxis(glm::radians(90.0f), kUp)), {-3, 0, 0}, {1, 0, 0}, 10, 0.3f, 0.5f, SweepResult::Hit,
         1.7f, {-1, 0, 0}, {-1, 0, 0}},
        {"capsule against a tilted box", UnitBox(glm::angleAxis(glm::radians(30.0f), kForward)), {-3, 0, 0},
         {1, 0, 0}, 10, 0.3f, 0.5f, SweepResult::NotHandled, 0, {}, {}},
        {"sphere against sphere", Round(ColliderShape::Kind::Sphere, 1.0f, 0), {-3, 0, 0}, {1, 0, 0}, 10, 0.5f, 0,
         SweepResult::Hit, 1.5f, {-1, 0, 0}, {-1, 0, 0}},
        {"capsule against capsule", Round(ColliderShape::Kind::Capsule, 0.4f, 0.6f), {-3, 1.0f, 0}, {1, 0, 0}, 10,
         0.3f, 0.5f, SweepResult::Hit, 2.3f, {-1, 0, 0}, {-0.4f, 0.6f, 0}},
        {"mesh", WorldShape{ColliderShape::Kind::Mesh}, {-3, 0, 0}, {1, 0, 0}, 10, 0.5f, 0, SweepResult::NotHandled,
         0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float distance = -1.0f;
        Vec3 normal{0.0f}, point{0.0f};
        const SweepResult r = SweepSphere(c.shape, c.from, c.dir, c.maxDistance, c.radius, c.halfSegment, distance,
                                          normal, point);
        // An assert, since the outputs checked below mean something only when the kind of result
        // is right. It ends the whole test, so later rows do not run after a failure here.
        ASSERT_EQ(r, c.result);
        // Rows for Miss and NotHandled carry empty values for distance, normal and point, which
        // must not be compared.
        if (r != SweepResult::Hit) continue;
        EXPECT_NEAR(distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::length(normal - c.normal), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(point - c.point), 0.0f, 1e-3f);
    }
}

// Whether two solids touch, as the trigger pass asks it: a table over the shape pairs, each
// just touching and just apart.
TEST(SweepTest, SolidsTouchOrNotByShapePair) {
    // The shape comes in by value, so ball, pill and post can be reused across rows. The rotation
    // is overwritten even when left out, so a turn has to be passed here and not to UnitBox.
    auto at = [](WorldShape s, Vec3 centre, Quat rotation = Quat(1, 0, 0, 0)) {
        s.center = centre;
        s.rotation = rotation;
        return s;
    };
    // Turned by 45 degrees, the box reaches sqrt(2) = 1.414 along x, so contact with the other box
    // ends at 2.414, between the rows at 2.3 and 2.5.
    const Quat turned = glm::angleAxis(glm::radians(45.0f), kUp);
    const Quat tilted = glm::angleAxis(glm::radians(30.0f), kForward);
    // At (1.3, 1.3) the box's edge is 0.424 away, inside the radius of 0.5; at (1.4, 1.4) it is
    // 0.566 away.
    const WorldShape ball = Round(ColliderShape::Kind::Sphere, 0.5f, 0);
    const WorldShape pill = Round(ColliderShape::Kind::Capsule, 0.3f, 0.5f);
    // Beside pill the radii add up to 0.7, and end to end the half heights 1.0 and 0.8 add up to
    // 1.8. The rows sit 0.05 either side of these limits.
    const WorldShape post = Round(ColliderShape::Kind::Capsule, 0.4f, 0.6f);
    const struct Case {
        const char* what;
        WorldShape a, b;
        Touching expected;
    } cases[] = {
        {"boxes side by side", UnitBox(), at(UnitBox(), {1.99f, 0, 0}), Touching::Yes},
        {"boxes apart", UnitBox(), at(UnitBox(), {2.01f, 0, 0}), Touching::No},
        {"a turned box's corner in", UnitBox(), at(UnitBox(), {2.3f, 0, 0}, turned), Touching::Yes},
        {"a turned box's corner short", UnitBox(), at(UnitBox(), {2.5f, 0, 0}, turned), Touching::No},
        {"a ball at the box's edge", UnitBox(), at(ball, {1.3f, 1.3f, 0}), Touching::Yes},
        {"a ball off the edge", UnitBox(), at(ball, {1.4f, 1.4f, 0}), Touching::No},
        {"a capsule standing on the box", at(pill, {0, 1.7f, 0}), UnitBox(), Touching::Yes},
        {"a capsule above it", at(pill, {0, 1.9f, 0}), UnitBox(), Touching::No},
        {"a capsule against a tilted box", at(pill, {0, 1.7f, 0}), UnitBox(tilted), Touching::Unknown},
        {"capsules side by side", post, at(pill, {0.65f, 0, 0}), Touching::Yes},
        {"capsules apart", post, at(pill, {0.75f, 0, 0}), Touching::No},
        {"capsules end to end", post, at(pill, {0, 1.75f, 0}), Touching::Yes},
        {"capsules end to end, apart", post, at(pill, {0, 1.85f, 0}), Touching::No},
        {"crossed capsules", post, at(pill, {0.2f, 0, 0}, tilted), Touching::Unknown},
        {"a ball by a crossed capsule", at(ball, {0.7f, 0, 0}), at(post, {0, 0, 0}, tilted), Touching::Yes},
        {"a mesh", UnitBox(), WorldShape{ColliderShape::Kind::Mesh}, Touching::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SolidsTouch(c.a, c.b), c.expected);
        // The swapped call must give the same answer, Unknown included, so a pair cannot be
        // supported in one order and declined in the other.
        EXPECT_EQ(SolidsTouch(c.b, c.a), c.expected) << "either way round";
    }
}

}  // namespace
}  // namespace qh::detail
