/*
 * Checks an Animator's named parameters and the making of its rig from a name, with DoorRig as the
 * real rig. The fixture builds one animator inside a batch, so the rig name is set before Awake
 * reads it. Results are read back through the parameter getters and through the debug log, where
 * misuse shows up as a warning.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/Animator.h"
#include "platform/anim/DoorRig.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        Debug::Clear();
        world.BeginBatch();
        animator = world.CreateObject("Door")->AddComponent<Animator>();
        animator->rig = "DoorRig";
        world.EndBatch();
    }
    // Counts the matching lines instead of looking for one, so a repeated warning is told apart
    // from a single one. The quotes around the name keep a longer name from matching.
    int Warnings(const std::string& name) const {
        const std::string line = "Animator on Door: parameter '" + name + "' does not exist";
        int n = 0;
        for (const std::string& l : Debug::Lines()) n += l.find(line) != std::string::npos;
        return n;
    }
    World world;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, AnUnknownParameterIsIgnoredAndLoggedOncePerName) {
    ASSERT_TRUE(animator->HasParameter("OpenDoor")) << "declared by the rig made from the field";
    struct Case {
        const char* name;
        std::function<void(Animator&)> use;
    };
    // Reading an unknown name warns just as writing does. The last case uses a name that exists
    // with another type and expects the same message.
    const Case cases[] = {
        {"Nope", [](Animator& a) { a.SetBool("Nope", true); }},
        {"Speed", [](Animator& a) { a.SetFloat("Speed", 2.0f); }},
        {"Jump", [](Animator& a) { a.SetTrigger("Jump"); }},
        {"Missing", [](Animator& a) { EXPECT_FALSE(a.GetBool("Missing")); }},
        {"OpenDoor", [](Animator& a) { a.SetFloat("OpenDoor", 1.0f); }},  // a bool, not a float
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.use(*animator);
        // The second use must add no line. The log is not cleared between cases, which works
        // because each case has its own name.
        c.use(*animator);
        EXPECT_EQ(Warnings(c.name), 1);
    }
    EXPECT_FALSE(animator->GetBool("OpenDoor")) << "the wrongly typed write changed nothing";
    // One second is long enough for a door to open, so an amount of exactly 0 shows that it never
    // started.
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(animator->GetRig<DoorRig>()->openAmount(), 0.0f);
}

TEST_F(AnimatorTest, TriggersStayUntilConsumedOrReset) {
    animator->DeclareTrigger("Wave");
    EXPECT_FALSE(animator->ConsumeTrigger("Wave"));
    animator->SetTrigger("Wave");
    EXPECT_TRUE(animator->ConsumeTrigger("Wave"));
    EXPECT_FALSE(animator->ConsumeTrigger("Wave")) << "once per SetTrigger";
    animator->SetTrigger("Wave");
    animator->ResetTrigger("Wave");
    EXPECT_FALSE(animator->ConsumeTrigger("Wave"));
    EXPECT_TRUE(Debug::Lines().empty());
}

TEST(AnimatorSetup, ARigNamedAfterAwakeIsMadeBeforeTheFirstFrameAndAnUnknownOneIsLogged) {
    Debug::Clear();
    World world;
    auto* door = world.CreateObject("Door")->AddComponent<Animator>();
    door->rig = "DoorRig";  // outside a batch: Awake has already run
    auto* odd = world.CreateObject("Thing")->AddComponent<Animator>();
    odd->rig = "Propeller";
    world.Frame(1.0f / 60);
    ASSERT_NE(door->GetRig<DoorRig>(), nullptr);
    EXPECT_TRUE(door->HasParameter("OpenDoor"));
    EXPECT_EQ(odd->GetRig(), nullptr);
    // A name that was looked up again in each frame would have been logged twice by now.
    world.Frame(1.0f / 60);
    int warnings = 0;
    for (const std::string& l : Debug::Lines()) warnings += l.find("no rig named 'Propeller'") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace qh
