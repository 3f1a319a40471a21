/*
 * Checks the stick figure that StickFigureRig builds out of plain child objects and poses in each
 * frame. The tests set the animator's parameters WalkSpeed, Dizzy and Wave, run frames at a fixed
 * step and read the local positions and rotations of the parts. The last test builds two figures
 * side by side and compares a rig with its own proportions to the default one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/StickFigureRig.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class StickFigureRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        world.BeginBatch();
        root = world.CreateObject("Enemy");
        animator = root->AddComponent<Animator>();
        animator->rig = "StickFigureRig";
        world.EndBatch();
    }
    // The result of Find is dereferenced at once, so the name must be that of a part the rig has
    // built.
    Transform& Part(const char* name) const { return *root->transform().Find(name); }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) world.Frame(kDt);
    }
    // How often the left leg swings through upright in `seconds`.
    int LegCrossings(float seconds) {
        int crossings = 0;
        float last = Part("LegL").localPosition().z;
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            world.Frame(kDt);
            const float z = Part("LegL").localPosition().z;
            EXPECT_NEAR(z, -Part("LegR").localPosition().z, 1e-4f) << "the legs swing against each other";
            // A crossing is a change of sign of z between two frames, so one full swing forth and
            // back counts twice. A z of exactly 0 counts as not positive.
            crossings += (z > 0.0f) != (last > 0.0f);
            last = z;
        }
        return crossings;
    }
    World world;
    GameObject* root = nullptr;
    Animator* animator = nullptr;
};

TEST_F(StickFigureRigTest, TheRigBuildsItsSixPlainPartsOnce) {
    ASSERT_EQ(root->transform().childCount(), 6);
    for (const char* name : StickFigureRig::kPartNames) {
        SCOPED_TRACE(name);
        ASSERT_NE(root->transform().Find(name), nullptr);
        EXPECT_TRUE(Part(name).gameObject().components().empty());
    }
    // A second Build on the same root must find the parts that are there; otherwise the count
    // below would be 12.
    StickFigureRig::Build(*root);
    EXPECT_EQ(root->transform().childCount(), 6);
    EXPECT_GT(Part("Head").position().y, Part("Torso").position().y);
    EXPECT_GT(Part("Torso").position().y, Part("LegL").position().y);
}

TEST_F(StickFigureRigTest, TheWalkCyclePaceFollowsWalkSpeed) {
    // Taken before any frame has run, so it also serves as the pose to which the idle second is
    // compared.
    const Vec3 rest = Part("LegL").localPosition();
    Run(1.0f);
    EXPECT_LT(glm::length(Part("LegL").localPosition() - rest), 1e-4f) << "standing still at WalkSpeed 0";
    animator->SetFloat("WalkSpeed", 1.0f);
    const int slow = LegCrossings(4.2f);
    animator->SetFloat("WalkSpeed", 3.0f);
    const int fast = LegCrossings(4.2f);
    EXPECT_GE(slow, 4);
    // Crossings are whole numbers, so the ratio is only roughly 3. With 4 slow crossings, 13 fast
    // ones give 3.25, still within 0.6; fewer slow ones would make the ratio too coarse, hence the
    // check above.
    EXPECT_NEAR(static_cast<float>(fast) / static_cast<float>(slow), 3.0f, 0.6f);
}

TEST_F(StickFigureRigTest, DizzyReelsWithArmsOutUntilCleared) {
    const float restL = Part("ArmL").localPosition().x, restR = Part("ArmR").localPosition().x;
    animator->SetBool("Dizzy", true);
    Run(0.5f);
    // The left arm moves towards smaller x and the right arm towards greater x, so both checks
    // together mean arms spread and not a body shifted to one side.
    EXPECT_LT(Part("ArmL").localPosition().x, restL - 0.15f);
    EXPECT_GT(Part("ArmR").localPosition().x, restR + 0.15f);
    const Quat a = Part("Torso").localRotation();
    Run(0.4f);
    // The dot product of two equal rotations is 1 or -1, because a quaternion and its negative
    // turn the same way; fabs covers both. The bound of 0.99999 asks for a turn of a little over
    // half a degree.
    EXPECT_LT(std::fabs(glm::dot(a, Part("Torso").localRotation())), 0.99999f) << "the body sways";

    animator->SetBool("Dizzy", false);
    Run(0.5f);
    EXPECT_NEAR(Part("ArmL").localPosition().x, restL, 1e-3f);
    EXPECT_NEAR(Part("ArmR").localPosition().x, restR, 1e-3f);
}

TEST_F(StickFigureRigTest, AWaveTriggerRaisesTheRightArmOnceAndIsConsumed) {
    // A hanging arm has its centre below this height, so a centre above it means that the arm
    // points upwards.
    const float shoulder = 1.5f;
    animator->SetTrigger("Wave");
    Run(0.6f);
    EXPECT_GT(Part("ArmR").localPosition().y, shoulder) << "mid-wave the arm is up";
    EXPECT_LT(Part("ArmL").localPosition().y, shoulder);
    // By now 1.6 s have passed since the trigger, enough for the wave to end and for a trigger
    // still set to have started another.
    Run(1.0f);
    EXPECT_LT(Part("ArmR").localPosition().y, shoulder) << "the gesture ended and did not repeat";
    EXPECT_FALSE(animator->ConsumeTrigger("Wave"));
}

}  // namespace
}  // namespace qh

namespace qh {
namespace {

// A rig built taller, thinner and longer in the arm keeps its joints together: the figure
// stands taller by its height, the arms hang lower, the head leans, and the walk still works.
TEST(StickFigureProportionsTest, ATallThinBuildScalesThePartsAndKeepsTheFigureWhole) {
    ProcessState::ResetAll();
    World world;
    // In order, the factors for height, thickness and arm length and the lean of the head in
    // degrees; the checks below use the same numbers.
    const StickFigureRig::Proportions build{1.3f, 0.6f, 1.45f, 14.0f};
    GameObject* plain = nullptr;
    GameObject* tall = nullptr;
    world.BeginBatch();
    plain = world.CreateObject("Plain");
    plain->AddComponent<Animator>()->SetRig(std::make_unique<StickFigureRig>());
    tall = world.CreateObject("Tall");
    // The offset keeps the figures apart and does not enter the comparison, which uses local
    // positions only.
    tall->transform().SetPosition({3.0f, 0.0f, 0.0f});
    auto* animator = tall->AddComponent<Animator>();
    animator->SetRig(std::make_unique<StickFigureRig>(build));
    world.EndBatch();
    world.Frame(kDt);

    auto part = [](GameObject* root, const char* name) -> Transform& { return *root->transform().Find(name); };
    // A part's position is its centre and its y scale its full height, so half the scale reaches
    // the edge. This holds for parts that are upright or nearly so.
    auto top = [&](GameObject* root, const char* name) {
        Transform& t = part(root, name);
        return t.localPosition().y + t.localScale().y / 2;
    };
    auto bottom = [&](GameObject* root, const char* name) {
        Transform& t = part(root, name);
        return t.localPosition().y - t.localScale().y / 2;
    };
    EXPECT_NEAR(top(tall, "Head") / top(plain, "Head"), 1.3f, 0.03f);
    EXPECT_NEAR(part(tall, "Torso").localScale().x, 0.6f * part(plain, "Torso").localScale().x, 1e-4f);
    // An arm that grew only with the figure would end at 1.3 times the plain height above the
    // floor. Ending 0.1 lower than that takes the extra arm length.
    EXPECT_LT(bottom(tall, "ArmL"), bottom(plain, "ArmL") * 1.3f - 0.1f) << "the arms reach further down";
    EXPECT_NEAR(bottom(tall, "LegL"), 0.0f, 0.01f) << "it still stands on its feet";
    // remainder folds the angle into -180 to 180, so a lean read as 346 becomes -14, and fabs
    // accepts a lean to either side.
    EXPECT_NEAR(std::fabs(std::remainder(EulerFromQuat(part(tall, "Head").localRotation()).z, 360.0f)), 14.0f, 0.5f);

    animator->SetFloat("WalkSpeed", 2.0f);
    const Vec3 rest = part(tall, "LegL").localPosition();
    for (int i = 0; i < 20; ++i) world.Frame(kDt);
    EXPECT_GT(glm::length(part(tall, "LegL").localPosition() - rest), 0.01f) << "the legs swing";
}

}  // namespace
}  // namespace qh
