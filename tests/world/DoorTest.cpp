/*
 * Checks the level's two doors: how DoorContrScript swings a leaf with its collider, and how the
 * EnemyOpenDoor volume around a doorway opens and closes it as bodies walk through. The tests load
 * the fixture's level, move walkers or call the door directly, step the world, and then compare
 * isOpen, the animator's flag and the leaf's real rotation. isOpen changes at once while the leaf
 * needs time to swing, so checks on the leaf come after a Run.
 */
#include <string>

#include "content/level/LevelLayers.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Registry.h"
#include "world/EnemyOpenDoor.h"
#include "world/WorldFixture.h"

namespace qh::test {
namespace {

// The fixture's doors: between the two rooms (a wall along z, so the door faces x) and
// the padlocked one from the west room down to the hall (facing z).
constexpr int kRoomDoorCol = 5, kRoomDoorRow = 3;
constexpr int kLockedDoorCol = 4, kLockedDoorRow = 5;
// The middle of the room doorway at floor level; the walks below cross it along x at z = 11.
const Vec3 kRoomDoorway{9.0f, 0.0f, 11.0f};

// Each test loads a level of its own, so a door left open or a walker left standing does not reach
// the next test.
class DoorTest : public WorldTest {
protected:
    void SetUp() override { LoadLevel(); }

    // Whether a waist-high ray straight through the room doorway meets the door leaf.
    static bool LeafBlocksTheRoomDoorway() {
        RaycastHit hit;
        // The ray runs from (7, 1, 11) to (11, 1, 11), 2 m to either side of the doorway. The mask
        // holds a single layer, so walls and walkers on other layers cannot be taken for the leaf.
        return Physics::Raycast(kRoomDoorway + Vec3(-2.0f, 1.0f, 0.0f), {1.0f, 0.0f, 0.0f}, hit, 4.0f,
                                1 << kDoorMainLayer);
    }
    static float SwingDegrees(const DoorContrScript& door, Quat shut) {
        // The rotation from the shut pose to the present one, as a single angle. It carries no
        // sign, so it tells how far the leaf has swung but not to which side.
        return glm::degrees(glm::angle(glm::inverse(shut) * door.transform().localRotation()));
    }
};

TEST_F(DoorTest, TheLevelsDoorsStartShutAndOnlyThePadlockedOneLocked) {
    int doors = 0;
    for (EnemyOpenDoor* trigger : world->FindComponents<EnemyOpenDoor>()) {
        ++doors;
        ASSERT_NE(trigger->door, nullptr) << trigger->gameObject().name;
        EXPECT_FALSE(trigger->door->isOpen);
        EXPECT_NE(trigger->door->animationController, nullptr);
        // The volume is matched to the padlocked door by the door it points at, not by its name.
        const bool padlocked = trigger->door == DoorAt(kLockedDoorCol, kLockedDoorRow);
        EXPECT_EQ(trigger->door->isUnlocked, !padlocked) << trigger->gameObject().name;
    }
    EXPECT_EQ(doors, 2);
}

TEST_F(DoorTest, OpenDoorSwingsTheLeafAndItsColliderOutOfTheDoorwayAndCloseDoorBringsThemBack) {
    DoorContrScript* door = DoorAt(kRoomDoorCol, kRoomDoorRow);
    ASSERT_NE(door, nullptr);
    // Taken before the door is first opened, as the zero that the swings below are measured from.
    const Quat shut = door->transform().localRotation();
    EXPECT_TRUE(LeafBlocksTheRoomDoorway());

    door->OpenDoor();
    EXPECT_TRUE(door->isOpen);
    EXPECT_TRUE(door->animationController->GetBool("OpenDoor"));
    Run(0.3f);
    // 0.3 s into the swing the leaf must be clearly under way yet short of its end, which rules
    // out a leaf that jumps straight to the open pose. At 0.8 s it rests at 95 degrees.
    const float halfway = SwingDegrees(*door, shut);
    EXPECT_GT(halfway, 10.0f) << "the leaf swings over time";
    EXPECT_LT(halfway, 85.0f);
    Run(0.5f);
    EXPECT_NEAR(SwingDegrees(*door, shut), 95.0f, 0.5f);
    EXPECT_FALSE(LeafBlocksTheRoomDoorway()) << "the collider swings with the leaf";

    door->OpenDoor();  // on an open door: nothing changes
    Run(0.2f);
    EXPECT_NEAR(SwingDegrees(*door, shut), 95.0f, 0.5f);

    door->CloseDoor();
    EXPECT_FALSE(door->isOpen);
    EXPECT_FALSE(door->animationController->GetBool("OpenDoor"));
    Run(0.8f);
    EXPECT_NEAR(SwingDegrees(*door, shut), 0.0f, 0.5f);
    EXPECT_TRUE(LeafBlocksTheRoomDoorway());
}

TEST_F(DoorTest, TheDoorHandlersAreOpenToAutomation) {
    std::string error;
    // The handler is reached by its text name alone and without arguments. The door it acts on is
    // the one FindComponent returns, which the next line relies on.
    ASSERT_TRUE(Registry::Call(*world, "DoorContrScript.OpenDoor", {}, &error)) << error;
    EXPECT_TRUE(world->FindComponent<DoorContrScript>()->isOpen);
    ASSERT_TRUE(Registry::Call(*world, "DoorContrScript.CloseDoor", {}, &error)) << error;
    EXPECT_FALSE(world->FindComponent<DoorContrScript>()->isOpen);
}

// Through each doorway and out the other side, by whatever walks there.
struct Passage {
    const char* tag;
    int col, row;
    Vec3 from, to;
    // The expected isOpen while the body stands in the doorway; after leaving, the door is shut in
    // every case.
    bool opens;
};

// The padlock does not hold back a body tagged Enemy, and other tags open neither door. isUnlocked
// is compared with its value from before the walk, since opening must not change it.
TEST_F(DoorTest, ABodyTaggedEnemyOpensTheDoorItWalksIntoLockedOrNotAndClosesItOnLeaving) {
    const Passage cases[] = {
        {"Enemy", kRoomDoorCol, kRoomDoorRow, {6.0f, 0.0f, 11.0f}, {12.0f, 0.0f, 11.0f}, true},
        {"Enemy", kLockedDoorCol, kLockedDoorRow, {7.0f, 0.0f, 12.0f}, {7.0f, 0.0f, 4.0f}, true},
        {"Player", kRoomDoorCol, kRoomDoorRow, {6.0f, 0.0f, 11.0f}, {12.0f, 0.0f, 11.0f}, false},
        {"Pick", kLockedDoorCol, kLockedDoorRow, {7.0f, 0.0f, 12.0f}, {7.0f, 0.0f, 4.0f}, false},
    };
    for (const Passage& p : cases) {
        SCOPED_TRACE(std::string(p.tag) + " through the door at " + std::to_string(p.col) + "," +
                     std::to_string(p.row));
        DoorContrScript* door = DoorAt(p.col, p.row);
        ASSERT_NE(door, nullptr);
        const bool wasUnlocked = door->isUnlocked;
        GameObject* walker = MakeWalker(p.from, p.tag);
        Frame();
        EXPECT_FALSE(door->isOpen) << "outside the volume";
        // Read from the leaf's parent, which stays in place while the leaf turns. The height is
        // then set to 0 to keep the walker on the floor.
        const Vec3 doorway = door->transform().parent()->position();
        WalkTo(walker, Vec3(doorway.x, 0.0f, doorway.z));
        EXPECT_EQ(door->isOpen, p.opens) << "standing in the doorway";
        WalkTo(walker, p.to);
        EXPECT_FALSE(door->isOpen) << "after leaving";
        EXPECT_EQ(door->isUnlocked, wasUnlocked) << "the enemy never unlocks a door";
        // The walker is removed, and a frame run, before the next case, so two cases do not share
        // a body in a doorway.
        world->Destroy(walker);
        Frame();
    }
}

TEST_F(DoorTest, ThePadlockStaysOnTheLockedDoorTheEnemySwingsOpen) {
    DoorContrScript* door = DoorAt(kLockedDoorCol, kLockedDoorRow);
    GameObject* lock = world->Find("Padlock");
    ASSERT_NE(lock, nullptr);
    const Vec3 hanging = lock->transform().position();
    GameObject* enemy = MakeWalker({7.0f, 0.0f, 12.0f});
    WalkTo(enemy, {7.0f, 0.0f, 7.0f});
    ASSERT_TRUE(door->isOpen);
    // Longer than the 0.8 s the leaf takes to swing, so the padlock is measured at rest.
    Run(1.0f);
    EXPECT_GT(glm::length(lock->transform().position() - hanging), 0.5f) << "it swings with the leaf";
    EXPECT_EQ(lock->transform().parent()->gameObject().name, "DoorLeaf");
    EXPECT_EQ(lock->tag, "Lock");
    WalkTo(enemy, {7.0f, 0.0f, 12.0f});
    Run(1.0f);
    EXPECT_NEAR(glm::length(lock->transform().position() - hanging), 0.0f, 1e-3f) << "and back, still hanging";
}

// Leaving closes the door whoever opened it: the volume does not remember that the door was
// already open when the enemy came in.
TEST_F(DoorTest, TheEnemyLeavingClosesADoorThePlayerOpened) {
    DoorContrScript* door = DoorAt(kRoomDoorCol, kRoomDoorRow);
    door->OpenDoor();  // the player's click
    GameObject* enemy = MakeWalker({6.0f, 0.0f, 11.0f});
    WalkTo(enemy, {9.0f, 0.0f, 11.0f});
    EXPECT_TRUE(door->isOpen);
    WalkTo(enemy, {6.0f, 0.0f, 11.0f});
    EXPECT_FALSE(door->isOpen);
}

// The volume acts on entering and leaving, not on staying. Moving from x = 8.5 to 9.5 is neither,
// so the door stays shut; walking out to 12 and back to 9 is a new entry and opens it.
TEST_F(DoorTest, ADoorClosedWhileTheEnemyStandsInsideStaysClosedUntilTheEnemyEntersAgain) {
    DoorContrScript* door = DoorAt(kRoomDoorCol, kRoomDoorRow);
    GameObject* enemy = MakeWalker({6.0f, 0.0f, 11.0f});
    WalkTo(enemy, {8.5f, 0.0f, 11.0f});
    ASSERT_TRUE(door->isOpen);
    door->CloseDoor();                   // the player's click
    WalkTo(enemy, {9.5f, 0.0f, 11.0f});  // still inside the volume
    Run(1.0f);
    EXPECT_FALSE(door->isOpen);
    EXPECT_FALSE(door->animationController->GetBool("OpenDoor"));
    WalkTo(enemy, {12.0f, 0.0f, 11.0f});
    EXPECT_FALSE(door->isOpen);
    WalkTo(enemy, {9.0f, 0.0f, 11.0f});
    EXPECT_TRUE(door->isOpen) << "entering again opens it";
}

TEST_F(DoorTest, ADoorWithoutItsAnimatorOrAVolumeWithoutADoorIsASceneErrorAtFirstUse) {
    // The trigger flag and size are set before the batch ends, so the volume is complete by then.
    // Its door is deliberately left unset.
    world->BeginBatch();
    GameObject* bare = world->CreateObject("BareDoor");
    auto* door = bare->AddComponent<DoorContrScript>();
    GameObject* volume = world->CreateObject("EmptyDoorway");
    volume->transform().SetPosition({5.0f, 0.0f, 4.0f});
    auto* zone = volume->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    zone->size = Vec3(2.0f);
    auto* gate = volume->AddComponent<EnemyOpenDoor>();
    world->EndBatch();
    EXPECT_EQ(door->animationController, nullptr);
    // A direct call lets the error reach the caller. The same kind of error raised from the volume
    // during a frame ends up in the log, as checked at the end.
    EXPECT_THROW(door->OpenDoor(), NullReferenceError);
    EXPECT_FALSE(door->isOpen) << "it stops before it claims to be open";
    EXPECT_EQ(gate->door, nullptr);

    // Placed straight into the volume, a 2 m cube around (5, 0, 4), so it counts as entering
    // without a walk.
    MakeWalker({5.0f, 0.0f, 4.0f});
    Frame(2);
    EXPECT_TRUE(Debug::Contains("NullReferenceException: EnemyOpenDoor.door")) << "logged when the enemy walks in";
}

}  // namespace
}  // namespace qh::test
