#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/ADManager.h"
#include "ads/AdManagerObject.h"
#include "content/wiring/Wiring.h"
#include "platform/ads/SimulatedFallbackAds.h"
#include "platform/ads/SimulatedPrimaryAds.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/UiSystem.h"
#include "platform/ads/AdCallLog.h"
#include "support/RunGame.h"

namespace qh::test {

// A headless world with a settings store and the two simulated ad networks, configured
// from a config.toml text, in which tests create ad managers as the scenes do.
class AdsFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        ProcessState::ResetAll();
        Time::SetTimeScale(1.0f);
        Debug::Clear();
        ProcessState::ResetAll();
        Config::ResetToDefaults();
        RegisterAdsTypes();
    }
    void TearDown() override {
        world.reset();
        ProcessState::ResetAll();
        Config::ResetToDefaults();
    }

    // withUi: the UI system too, installed before the ads as the game does it.
    void MakeWorld(const std::string& configToml = "", bool withUi = false) {
        world.reset();
        if (!configToml.empty()) {
            ASSERT_TRUE(Config::LoadFromString(configToml, "test.toml"));
        }
        world = std::make_unique<World>();
        world->AddService(std::make_unique<SettingsStore>(dir.str()));
        if (withUi) ui = world->AddService(std::make_unique<UiSystem>(*world));
        InstallAdsServices(*world, RunOptions{});
        primary = static_cast<SimulatedPrimaryAds*>(world->GetService<PrimaryAdNetwork>());
        fallback = static_cast<SimulatedFallbackAds*>(world->GetService<FallbackAdNetwork>());
    }

    // As a scene does it; nullptr when the new manager removed itself.
    ADManager* Spawn() { return BuildAdManagerObject(*world)->GetComponent<ADManager>(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kDt);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }

    // Every request the ad manager got and every call a network got, in order.
    const std::vector<std::string>& AllCalls() const { return world->GetService<AdCallLog>()->lines(); }
    size_t Mark() const { return AllCalls().size(); }
    std::vector<std::string> CallsSince(size_t mark) const {
        const auto& log = AllCalls();
        return {log.begin() + static_cast<long>(std::min(mark, log.size())), log.end()};
    }
    static bool Has(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    static int Count(const std::vector<std::string>& calls, const std::string& call) {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    static bool Logged(const std::string& line) {
        const auto& lines = Debug::Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Fixed ids, so that expectations read plainly.
    static constexpr const char* kIds = R"(
game_id = "7654321"
fallback_interstitial_ad_unit_id = "1111111111111111"
fallback_rewarded_ad_unit_id = "2222222222222222"
fallback_banner_ad_unit_id = "3333333333333333"
)";

    TempDir dir;
    std::unique_ptr<World> world;
    SimulatedPrimaryAds* primary = nullptr;
    SimulatedFallbackAds* fallback = nullptr;
    UiSystem* ui = nullptr;
};

}  // namespace qh::test
