/*
 * Checks when a requested scene change takes effect, what lives through it and how it treats a
 * held key. The tests start with scene A loaded into a world of their own; LoadScene only files a
 * request, by name or by index, and the next world.Frame carries it out. A request for a scene
 * that was not registered leaves the current one running.
 */
#include <gtest/gtest.h>

#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

class SceneChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registrations are static state, so the reset has to come before them. Their order
        // matters too: A becomes index 0 and B index 1, which the tests use.
        ProcessState::ResetAll();
        SceneManager::Register("A", [](World& w) { w.CreateObject("fromA"); });
        SceneManager::Register("B", [](World& w) { w.CreateObject("fromB"); });
        SceneManager::Attach(world);
        SceneManager::LoadNow(world, "A");
    }
    World world;
};

TEST_F(SceneChangeTest, ChangeHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
    GameObject* keeper = world.CreateObject("keeper");
    world.DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("B");
    EXPECT_EQ(SceneManager::activeSceneName(), "A");
    world.Frame(1.0f / 60);
    EXPECT_EQ(SceneManager::activeSceneName(), "B");
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
    EXPECT_EQ(world.Find("fromA"), nullptr);
    EXPECT_NE(world.Find("fromB"), nullptr);
    EXPECT_EQ(world.Find("keeper"), keeper);

    SceneManager::LoadScene(0);
    world.Frame(1.0f / 60);
    EXPECT_EQ(SceneManager::activeSceneName(), "A");

    // Half a second is 30 frames of 1/60 s. One frame passes with the change and 30 more follow,
    // so the countdown has run out by the last check.
    world.Destroy(keeper, 0.5f);
    SceneManager::LoadScene("B");
    world.Frame(1.0f / 60);
    EXPECT_EQ(world.Find("keeper"), keeper) << "not yet";
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(world.Find("keeper"), nullptr) << "a survivor's delayed destruction outlives the scene change";
}

TEST_F(SceneChangeTest, UnknownScenesAreRefusedWithoutLeavingTheCurrentOne) {
    SceneManager::LoadScene("Nope");
    SceneManager::LoadScene(99);
    world.Frame(1.0f / 60);
    EXPECT_EQ(SceneManager::activeSceneName(), "A");
}

TEST_F(SceneChangeTest, AKeyHeldAcrossTheChangeMustBePressedAgain) {
    Input::NewFrame();
    Input::SetKey("escape", true);
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    SceneManager::LoadScene("B");
    world.Frame(1.0f / 60);
    Input::NewFrame();
    // No release was sent, so it is the scene change that makes the key read as up.
    EXPECT_FALSE(Input::GetKey("escape"));
    Input::SetKey("escape", false);
    Input::NewFrame();
    Input::SetKey("escape", true);
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("escape"));
}

}  // namespace
}  // namespace qh
