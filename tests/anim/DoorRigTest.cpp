/*
 * Swings a door in a small world with physics and checks how far, to which side and past whom it
 * opens. The tests set the bool OpenDoor and run frames; the rig moves openAmount between 0 and 1
 * and turns the hinge, which carries the leaf and its collider along as a child. Rays and the
 * leaf's position then show whether the doorway is really clear.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/DoorRig.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A hinge at the origin with a 1 m leaf along +x below it; a ray crosses the doorway.
class DoorRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        world.AddService(std::make_unique<PhysicsWorld>());
        world.BeginBatch();
        GameObject* hinge = world.CreateObject("DoorHinge");
        animator = hinge->AddComponent<Animator>();
        animator->rig = "DoorRig";
        GameObject* leaf = world.CreateObject("DoorLeaf", hinge);
        // Half the leaf's width from the hinge and half its height above the floor, so the box
        // spans x from 0 to 1 and y from 0 to 2 with one edge on the hinge.
        leaf->transform().SetLocalPosition({0.5f, 1.0f, 0.0f});
        collider = leaf->AddComponent<BoxCollider>();
        collider->size = {1.0f, 2.0f, 0.1f};
        world.EndBatch();
        door = animator->GetRig<DoorRig>();
        ASSERT_NE(door, nullptr);
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.7 s gives 42 frames, even when the division
        // comes out just below 42.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) world.Frame(kDt);
    }
    // The ray runs from z -2 to z 2 through the middle of the shut leaf. Opened by 95 degrees the
    // leaf lies near x 0, well away from the ray at x 0.5.
    bool RayBlocked() {
        RaycastHit hit;
        return Physics::Raycast({0.5f, 1.0f, -2.0f}, {0, 0, 1}, hit, 4.0f) && hit.collider == collider;
    }
    float Yaw() const { return animator->transform().eulerAngles().y; }

    World world;
    Animator* animator = nullptr;
    BoxCollider* collider = nullptr;
    DoorRig* door = nullptr;
};

TEST_F(DoorRigTest, OpenDoorSwingsTheLeafAndItsColliderOutOfTheWayAndBack) {
    EXPECT_TRUE(collider->kinematic) << "the swing moves it by code";
    Run(0.1f);
    EXPECT_TRUE(RayBlocked()) << "shut";

    animator->SetBool("OpenDoor", true);
    Run(0.3f);
    EXPECT_GT(door->openAmount(), 0.2f);
    EXPECT_LT(door->openAmount(), 0.8f);
    Run(0.4f);
    EXPECT_EQ(door->openAmount(), 1.0f);
    EXPECT_NEAR(Yaw(), 95.0f, 0.5f);
    EXPECT_FALSE(RayBlocked()) << "open";

    animator->SetBool("OpenDoor", false);
    Run(0.7f);
    EXPECT_EQ(door->openAmount(), 0.0f);
    // A shut door may read as just under 360 degrees. Shifting by 180 around the fmod folds that
    // to a small negative angle: 359.9 becomes 539.9, then 179.9, then -0.1.
    EXPECT_NEAR(std::fmod(Yaw() + 180.0f, 360.0f) - 180.0f, 0.0f, 0.5f);
    EXPECT_TRUE(RayBlocked()) << "shut again";
}

TEST_F(DoorRigTest, TheLeafSwingsAwayFromTheNearestPersonAndKeepsThatSideUntilShut) {
    for (float personZ : {-0.6f, 0.6f}) {
        SCOPED_TRACE(personZ);
        GameObject* person = world.CreateObject("Person");
        person->transform().SetPosition({0.5f, 0.0f, personZ});
        person->AddComponent<CharacterBody>();
        GameObject* farther = world.CreateObject("Farther");
        // On the opposite side and three times as far from the doorway: for a person at z -0.6
        // this one is at 1.8. A rig that chose by anyone but the nearest would swing the wrong
        // way.
        farther->transform().SetPosition({0.5f, 0.0f, -3.0f * personZ});
        farther->AddComponent<CharacterBody>();
        animator->SetBool("OpenDoor", true);
        Run(0.7f);
        // Multiplying by the sign of personZ makes one check fit both sides: a negative product
        // means the leaf is across from the person. Fully open, its centre is about 0.5 m from the
        // doorway's plane.
        EXPECT_LT(collider->transform().position().z * std::copysign(1.0f, personZ), -0.4f)
            << "on the other side of the doorway";
        // Now the nearest person is on the other side, so a side chosen afresh would flip. Closing
        // for 0.3 s is too short to shut the door, and the old side has to stay.
        person->transform().SetPosition({0.5f, 0.0f, -2.5f * personZ});
        animator->SetBool("OpenDoor", false);
        Run(0.3f);
        animator->SetBool("OpenDoor", true);
        Run(0.4f);
        EXPECT_LT(collider->transform().position().z * std::copysign(1.0f, personZ), -0.4f)
            << "reopened before it shut: the same side";
        animator->SetBool("OpenDoor", false);
        Run(0.7f);
        EXPECT_EQ(door->openAmount(), 0.0f);
        // Both go, so the next pass chooses its side from its own two people only.
        world.Destroy(person);
        world.Destroy(farther);
        Run(0.1f);
    }
}

TEST_F(DoorRigTest, ALeafStopsShortOfSomeoneInItsWayAndGoesOnWhenTheyStepClear) {
    GameObject* opener = world.CreateObject("Opener");
    // Stands nearer to the doorway than the other body and on the +z side, so the leaf swings
    // towards -z, where the other one is in its way.
    opener->transform().SetPosition({0.5f, 0.0f, 0.6f});
    opener->AddComponent<CharacterBody>();
    GameObject* inTheWay = world.CreateObject("InTheWay");
    inTheWay->transform().SetPosition({0.9f, 0.0f, -0.7f});
    auto* body = inTheWay->AddComponent<CharacterBody>();
    animator->SetBool("OpenDoor", true);
    Run(1.0f);
    const float held = door->openAmount();
    EXPECT_GT(held, 0.05f);
    EXPECT_LT(held, 0.9f);
    // The free end of the leaf, in the collider's own space. The distance is taken in x and z
    // only, as seen from above.
    const Vec3 leafEnd = collider->transform().TransformPoint({0.5f, 0.0f, 0.0f});
    EXPECT_GT(glm::distance(Vec2(leafEnd.x, leafEnd.z), Vec2(0.9f, -0.7f)), body->radius) << "short of the body";

    inTheWay->transform().SetPosition({3.0f, 0.0f, -3.0f});
    Run(0.7f);
    EXPECT_EQ(door->openAmount(), 1.0f);
}

TEST_F(DoorRigTest, TheSwingHoldsWhileTimeStandsStill) {
    animator->SetBool("OpenDoor", true);
    Run(0.2f);
    const float part = door->openAmount();
    Time::SetTimeScale(0.0f);
    Run(1.0f);
    // Exactly equal, since a time step of zero must add nothing to the swing, not even a rounding
    // error.
    EXPECT_EQ(door->openAmount(), part);
    Time::SetTimeScale(1.0f);
    Run(1.0f);
    EXPECT_EQ(door->openAmount(), 1.0f);
}

}  // namespace
}  // namespace qh
