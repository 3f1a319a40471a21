/*
 * Checks the padlock's LockControl in a live headless world, stepping frames by hand between
 * assertions. SetUp loads the default fixture level and finds its one padlock, and the tests then
 * follow it while it hangs, after it is opened, and when it has no door above it. The tests read
 * state straight from the objects, so the order matters: what is needed after removal must be
 * captured before OpenLock.
 */
#include <string>

#include "content/level/LevelLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Registry.h"
#include "world/LockControl.h"
#include "world/WorldFixture.h"

namespace qh::test {
namespace {

class PadlockTest : public WorldTest {
protected:
    void SetUp() override {
        LoadLevel();
        lock = world->FindComponent<LockControl>();
        ASSERT_NE(lock, nullptr);
        padlock = &lock->gameObject();
    }
    bool Present() const { return ref.get() != nullptr; }

    // Both pointers are borrowed from the world and dangle once the opened padlock is removed.
    // After that point a test may only ask Present(), which reads ref.
    LockControl* lock = nullptr;
    GameObject* padlock = nullptr;
    ObjectRef ref;
};

TEST_F(PadlockTest, ThePadlockFindsItsDoorAndHangsOnItsOwnKinematicBody) {
    EXPECT_EQ(lock->door, DoorAt(4, 5));
    ASSERT_NE(lock->body, nullptr);
    EXPECT_EQ(lock->body, padlock->GetComponent<Rigidbody>());
    const Vec3 hanging = padlock->transform().position();
    Run(2.0f);
    EXPECT_EQ(padlock->transform().position(), hanging) << "a kinematic body ignores gravity";
    EXPECT_FALSE(lock->door->isUnlocked);
}

TEST_F(PadlockTest, OpeningItUnlocksTheDoorDropsThePadlockUntaggedAndRemovesItAfterFourPointSevenSeconds) {
    // Taken before opening, since Present() would report false for a ref never set.
    ref = padlock;
    const Vec3 hanging = padlock->transform().position();
    lock->OpenLock();
    EXPECT_TRUE(lock->door->isUnlocked);
    EXPECT_FALSE(lock->door->isOpen) << "unlocking leaves the door shut";
    EXPECT_EQ(padlock->transform().parent(), nullptr);
    EXPECT_NEAR(glm::length(padlock->transform().position() - hanging), 0.0f, 1e-4f) << "it keeps its place";
    EXPECT_FALSE(lock->body->isKinematic);
    EXPECT_EQ(padlock->tag, "Untagged");

    // Hanging at about 1.1 m, a fall of over 0.7 m must end below 0.4 m.
    Run(1.0f);
    const float fallen = hanging.y - padlock->transform().position().y;
    EXPECT_GT(fallen, 0.7f) << "it falls to the floor from hand height";
    EXPECT_GT(padlock->transform().position().y, -0.05f) << "and lands on it";
    Run(3.6f);
    EXPECT_TRUE(Present()) << "present at 4.6 s";
    // 50 + 180 + 6 frames of 0.02 s make 4.72 s, just past the 4.7 s limit.
    Run(0.12f);
    EXPECT_FALSE(Present()) << "gone at 4.7 s";
    // The door is looked up afresh because lock went away with the padlock.
    EXPECT_TRUE(DoorAt(4, 5)->isUnlocked) << "unlocked for good";
}

TEST_F(PadlockTest, AnOpenedPadlockIsNoLongerATargetOfTheAimRayByTag) {
    // The ray still meets its collider; it is the tag that the player's aim rejects.
    const Vec3 at = padlock->transform().position();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(at + Vec3(0.0f, 0.0f, 1.5f), {0.0f, 0.0f, -1.0f}, hit, 2.5f, 1 << kLockLayer));
    EXPECT_EQ(hit.gameObject, padlock);
    EXPECT_EQ(hit.gameObject->tag, "Lock");
    std::string error;
    ASSERT_TRUE(Registry::Call(*world, "LockControl.OpenLock", {}, &error)) << error;
    EXPECT_EQ(padlock->tag, "Untagged");
}

TEST_F(PadlockTest, APadlockWithoutADoorAboveItStopsBeforeItComesOff) {
    world->BeginBatch();
    GameObject* hook = world->CreateObject("Hook");
    hook->transform().SetPosition({5.0f, 1.2f, 3.0f});
    GameObject* stray = world->CreateObject("StrayPadlock", hook);
    stray->tag = "Lock";
    stray->transform().SetLocalScale(Vec3(0.15f));
    stray->AddComponent<BoxCollider>();
    stray->AddComponent<Rigidbody>()->isKinematic = true;
    auto* strayLock = stray->AddComponent<LockControl>();
    world->EndBatch();
    EXPECT_EQ(strayLock->door, nullptr);
    // The throw must come before any change to the padlock, so parent, kinematic flag and tag are
    // all compared with their starting values.
    EXPECT_THROW(strayLock->OpenLock(), NullReferenceError);
    EXPECT_EQ(stray->transform().parent(), &hook->transform());
    EXPECT_TRUE(stray->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(stray->tag, "Lock");
    ObjectRef strayRef(stray);
    // 5 s outlasts the 4.7 s removal delay.
    Run(5.0f);
    EXPECT_TRUE(strayRef.get() != nullptr) << "nor is it destroyed";
}

}  // namespace
}  // namespace qh::test
