#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdManagerObject.h"
#include "app/ScriptInputActions.h"
#include "content/hud/HudBuilder.h"
#include "content/player/PlayerBuilder.h"
#include "content/wiring/Wiring.h"
#include "flow/MenuScript.h"
#include "flow/UIControls.h"
#include "input/ControlTypeScript.h"
#include "platform/ads/SimulatedFallbackAds.h"
#include "platform/ads/SimulatedPrimaryAds.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/RunOptions.h"
#include "platform/core/Time.h"
#include "platform/input/CrossPlatformInput.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/Pointers.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/UiSystem.h"
#include "player/FirstPersonController.h"
#include "support/GlobalState.h"
#include "support/RunGame.h"

namespace qh::test {

// A headless game with every platform service and a settings store of its own. Level
// scenes are a floor with the real HUD and the real player; "MainMenu" and "Loading" are
// empty, so that the level exits can be followed. One physics step per frame.
class HudTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    HudTest() {
        ResetGlobals();
        world = MakeHeadlessGameWorld(dir.str(), store);
        ProcessState::ResetAll();
        SceneManager::Register("MainMenu", [](World&) {});
        SceneManager::Register("Loading", [](World&) {});
        for (const char* level : {"1", "3", "7", "15"})
            SceneManager::Register(level, [this](World& w) {
                GameObject* floor = w.CreateObject("Floor");
                floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
                floor->AddComponent<BoxCollider>()->size = {40.0f, 1.0f, 40.0f};
                BuildAdManagerObject(w);
                BuildHud(w);
                if (withPlayer) BuildFirstPersonPlayer(w, Vec3(0.0f), 0.0f);
                if (extra) extra(w);
            });
        SceneManager::Attach(*world);
    }
    ~HudTest() override {
        world.reset();
        ProcessState::ResetAll();
        ResetGlobals();
    }

    // Loads a level scene and runs its first frame (every Start has run after it).
    void Load(const std::string& scene = "1") {
        SceneManager::LoadNow(*world, scene);
        Refresh();
        Frame();
    }
    void Refresh() {
        ui = world->FindComponent<UIControls>();
        selector = world->FindComponent<ControlTypeScript>();
        player = world->FindComponent<FirstPersonController>();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Input::NewFrame();
            world->Frame(kDt);
        }
    }
    // A full-screen ad takes every touch: frames until the one shown has ended.
    void WaitOutAd() {
        auto* primary = static_cast<SimulatedPrimaryAds*>(world->GetService<PrimaryAdNetwork>());
        auto* fallback = static_cast<SimulatedFallbackAds*>(world->GetService<FallbackAdNetwork>());
        for (int i = 0; i < 1000; ++i) {
            if (!(primary && primary->player().playing()) && !(fallback && fallback->player().playing())) return;
            Frame();
        }
        FAIL() << "an ad never ended";
    }
    // A close handler's interstitial holds the level; it runs again once the ad has ended.
    void ExpectRunningOnceTheAdEnds() {
        WaitOutAd();
        Frame();
        EXPECT_EQ(Time::timeScale(), 1.0f) << "running again once the ad has ended";
    }
    // Frames of kDt that make up `seconds` of unscaled time.
    void Run(float seconds) { Frame(static_cast<int>(seconds / kDt + 0.5f)); }

    std::vector<std::string> Visible() const {
        std::vector<std::string> names;
        for (const auto& n : VisibleUi(*world)) names.push_back(n.get<std::string>());
        return names;
    }
    bool IsVisible(const std::string& name) const {
        const auto names = Visible();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    void Invoke(const std::string& target) {
        std::string error;
        ASSERT_TRUE(Registry::Call(*world, target, {}, &error)) << error;
    }

    TempDir dir;
    std::unique_ptr<World> world;
    SettingsStore* store = nullptr;
    bool withPlayer = true;
    std::function<void(World&)> extra;  // more of the level, built after the HUD and the player
    UIControls* ui = nullptr;
    ControlTypeScript* selector = nullptr;
    FirstPersonController* player = nullptr;

private:
    static void ResetGlobals() {
        test::ResetGameGlobals();
        Debug::Clear();
    }
};

}  // namespace qh::test
