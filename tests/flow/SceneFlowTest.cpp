/*
 * Checks which scene is active as the timed menu load and the splash run in a world stepped at 60
 * frames a second. The fixture registers an empty start scene and a small menu scene, then loads
 * the first, so a test only has to add one component and count frames.
 */
#include <gtest/gtest.h>

#include "flow/Logo.h"
#include "flow/MainMenuLoad.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        SceneManager::Register("Start", [](World&) {});
        SceneManager::Register("MainMenu", [](World& w) { w.CreateObject("menu"); });
        SceneManager::Attach(world);
        SceneManager::LoadNow(world, "Start");
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60);
    }
    World world;
};

TEST_F(SceneFlowTest, MainMenuLoadOpensTheMenuAfterTwoPointEightSecondsOfGameTime) {
    world.CreateObject("loader")->AddComponent<MainMenuLoad>();
    Time::SetTimeScale(0.0f);
    // 300 frames are 5 s of unscaled time, well past the 2.8 s wait.
    Run(300);
    EXPECT_EQ(SceneManager::activeSceneName(), "Start") << "a paused game holds the timed call";
    Time::SetTimeScale(1.0f);
    // 2.8 s is 168 frames: 167 stop just short of it, and two more pass it.
    Run(167);
    EXPECT_EQ(SceneManager::activeSceneName(), "Start");
    Run(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
}

TEST_F(SceneFlowTest, ASplashMadeAfterFrame180OpensTheMenuAtOnce) {
    Run(200);
    world.CreateObject("logo")->AddComponent<Logo>();
    Run(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
}

}  // namespace
}  // namespace qh
