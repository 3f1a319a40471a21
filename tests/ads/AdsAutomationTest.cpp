/*
 * Runs the real game binary and judges it by its exit status and the state it reports. One test
 * scripts ad requests and a tap while a local server plays the remote switch page; the other
 * starts the game in each of its start scenes and looks for the ad set-up. The reported ads list
 * holds lines of the same form as the call log that the in-process tests read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/RunGame.h"
#include "web/LocalWebServer.h"
#include "AssetDir.h"

namespace qh::test {
namespace {

// Anything but an array counts as a list without the item, so a missing state entry shows up as a
// failed expectation.
bool Contains(const nlohmann::json& list, const std::string& item) {
    return list.is_array() && std::find(list.begin(), list.end(), item) != list.end();
}

// The real game binary, driven by a script, with the remote switch on a local server.
TEST(AdsAutomationTest, InvokedRequestsShowTheAdPanelAndTheStateListsTheCalls) {
    LocalWebServer web([](httplib::Server& s) {
        s.Get("/switch", [](const httplib::Request&, httplib::Response& res) { res.set_content("off", "text/plain"); });
    });
    struct Case {
        bool close;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        TempDir dir;
        // The run lasts 600000 frames of 0.001 s, which is 600 s of game time, so a 1000 s ad
        // cannot end by itself and only the tap can remove the panel. The URL stands before the
        // table header to stay a top-level key.
        WriteFile(dir / "config.toml",
                  "remote_page_url = \"" + web.Url("/switch") + "\"\n[primary_ads]\nad_seconds = 1000\n");
        // The JSON array is left open here so that the tap can be added as a third step; the
        // closing bracket follows when the file is written.
        std::string script = R"([{"frame": 20, "invoke": "ADManager.ShowSimpleAd"},
                                 {"frame": 21, "invoke": "ADManager.HideBanner"})";
        if (c.close) script += R"(, {"frame": 60, "tap": "AdCloseButton"})";
        WriteFile(dir / "script.json", script + "]");
        // The switch page answers in wall-clock time: many short frames (about 2 s) give it room on
        // a loaded machine while the 1000 s ad, counted in game time, still runs at the end.
        GameRun run = RunGameBinary(dir, {"--data-dir", dir.str(), "--scene", "MainMenu", "--frames", "600000",
                                          "--frame-dt", "0.001", "--script", (dir / "script.json").string()});
        ASSERT_EQ(run.status, 0) << run.stderrText;
        const auto& ads = run.state["ads"];
        for (const char* call : {"request ShowSimpleAd", "primary.show Interstitial_Android", "request HideBanner",
                                 "primary.banner_hide Banner_Android"})
            EXPECT_TRUE(Contains(ads, call)) << call << "\n" << ads.dump(1);
        EXPECT_EQ(Contains(run.state["visibleUi"], "AdPanel"), !c.close) << run.state["visibleUi"].dump();
        EXPECT_FALSE(Contains(run.state["visibleUi"], "AdBanner")) << "hidden by the request";
        EXPECT_EQ(run.state["remoteAdsOff"], true) << "the switch page said off";
        // Set-up already loads this interstitial once, so the search for a reload has to start at
        // the show call. If that call is absent, the search range is empty and reloaded is false.
        const auto show = std::find(ads.begin(), ads.end(), "primary.show Interstitial_Android");
        const bool reloaded = std::find(show, ads.end(), "primary.load Interstitial_Android") != ads.end();
        EXPECT_EQ(reloaded, c.close) << "a closed interstitial is replaced";
    }
}

// Any scene can be the one the game starts in; each must bring a manager that sets up.
TEST(AdsAutomationTest, EverySceneTheGameCanStartInHasAnAdManager) {
    const std::string levelFile = std::string(QH_ASSET_DIR) + "/levels/1.toml";
    const std::vector<std::string> starts[] = {{"--scene", "Splash"},  {"--scene", "MainMenu"},
                                               {"--scene", "Loading"}, {"--scene", "SchoolSceneMenu"},
                                               {"--scene", "1"},       {"--level-file", levelFile}};
    for (const auto& start : starts) {
        const std::string scene = start[1];
        TempDir dir;
        std::vector<std::string> args{"--data-dir", dir.str(), "--frames", "5"};
        args.insert(args.end(), start.begin(), start.end());
        GameRun run = RunGameBinary(dir, args);
        ASSERT_EQ(run.status, 0) << scene << "\n" << run.stderrText;
        const auto& ads = run.state["ads"];
        // The line goes on with the game id, which this test does not set, so only its beginning
        // is compared. rfind with position 0 can match nowhere but at the start.
        const bool initialized = ads.is_array() && std::any_of(ads.begin(), ads.end(), [](const auto& call) {
                                     return call.template get<std::string>().rfind("primary.initialize ", 0) == 0;
                                 });
        EXPECT_TRUE(initialized) << scene << "\n" << ads.dump(1);
        EXPECT_TRUE(Contains(ads, "fallback.initialize")) << scene;
    }
}

}  // namespace
}  // namespace qh::test
