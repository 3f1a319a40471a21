/*
 * Runs the "Loading" scene from chosen random seeds and checks when it opens the selected level,
 * what it asks of the ad manager and what it shows meanwhile. The selected level is set and the
 * generator seeded before the scene loads, while the remote ad switch is set some frames after.
 * One test steers the progress bar to the completion threshold by reseeding before each frame, and
 * the last goes from one level to the next through the screen.
 */
#include <cmath>
#include <set>

#include "menus/MenuFixture.h"

#include "ads/AdManagerObject.h"
#include "content/hud/HudBuilder.h"
#include "content/player/PlayerBuilder.h"
#include "flow/LoadingWindowScript.h"
#include "platform/physics/BoxCollider.h"
#include "flow/SettingsKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace qh::test {
namespace {

// opensAfter stays -1 when the level was not reached, which the caller's check for a positive time
// catches.
struct Visit {
    double opensAfter = -1;  // seconds from the screen's creation to the level
    int interstitials = 0;
    int hintsShown = 0;
    std::vector<std::string> requests;
};

class LoadingTest : public MenuTest {
protected:
    // One visit of the loading screen on its way to level 5, until the level opens.
    Visit Run(std::uint32_t seed, bool switchedOff) {
        Visit v;
        MenuScript::selectedLevel = 5;
        Random::InitState(seed);
        // The log keeps growing over the visits of one test, so this count marks where the present
        // visit's requests begin.
        const std::size_t before = AdRequests().size();
        SceneManager::LoadNow(*world, "Loading");
        const double start = Time::time();
        Frame(3);
        ADManager::remoteAdsOff = switchedOff;  // the scene's own manager asked the switch page at creation
        auto* screen = world->FindComponent<LoadingWindowScript>();
        // The cap of 1800 frames is 30 seconds, well past the longest expected visit, so a screen
        // that never finishes ends the loop instead of hanging the test.
        for (int frame = 0; frame < 30 * 60 && SceneManager::activeSceneName() == "Loading"; ++frame) {
            Frame();
            // The frame just run may have replaced the scene, and then there is no screen left to
            // read; hintsShown keeps the count from the last frame that had one.
            if (SceneManager::activeSceneName() == "Loading") {
                screen = world->FindComponent<LoadingWindowScript>();
                v.hintsShown = 0;
                for (const GameObject* hint : screen->hints) v.hintsShown += hint->activeSelf() ? 1 : 0;
            }
        }
        if (SceneManager::activeSceneName() == "5") v.opensAfter = Time::time() - start;
        auto all = AdRequests();
        v.requests.assign(all.begin() + static_cast<long>(before), all.end());
        v.interstitials = static_cast<int>(std::count(v.requests.begin(), v.requests.end(), "ShowSimpleAd"));
        return v;
    }
};

TEST_F(LoadingTest, OverManySeedsTheLevelOpensIn4_5To20_3SecondsWithOneAdAndOneHint) {
    double earliest = 1e9, latest = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeds 4, 8, 12 and so on run with ads switched off, which makes 50 of the 200 visits.
        const bool switchedOff = seed % 4 == 0;
        const Visit v = Run(seed, switchedOff);
        ASSERT_GT(v.opensAfter, 0) << "the level never opened";
        // Time moves in steps of kDt, so both bounds give way by one frame.
        EXPECT_GE(v.opensAfter, 4.5 - kDt);
        EXPECT_LE(v.opensAfter, 20.3 + kDt);
        earliest = std::min(earliest, v.opensAfter);
        latest = std::max(latest, v.opensAfter);
        EXPECT_EQ(v.interstitials, switchedOff ? 0 : 1);
        EXPECT_EQ(v.hintsShown, 1);
        ASSERT_GE(v.requests.size(), 2u);
        EXPECT_EQ(v.requests.front(), "ShowBanner");
        EXPECT_EQ(v.requests.back(), "HideBanner") << "hidden just before the level opens";
    }
    // A constant opening time of 10 seconds would pass the bounds for each seed, but fails both of
    // these.
    EXPECT_LT(earliest, 9.0) << "the random steps and waits spread the opening time";
    EXPECT_GT(latest, 11.0);
}

TEST_F(LoadingTest, TheScreenPlaysItsMusicAtTheStoredVolumeAndShowsEachHintForSomeSeed) {
    store->SetFloat(keys::kMusicVolume, 0.35f);
    std::set<int> shown;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Random::InitState(seed);
        Open("Loading");
        auto* screen = world->FindComponent<LoadingWindowScript>();
        auto* music = Object("Loading").GetComponent<AudioSource>();
        EXPECT_FLOAT_EQ(music->volume, 0.35f);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_FALSE(screen->commercialShown);
        EXPECT_FLOAT_EQ(screen->progressBar->fillAmount(), 0.0f);
        EXPECT_TRUE(screen->hints[static_cast<std::size_t>(screen->hintIndex)]->activeSelf());
        shown.insert(screen->hintIndex);
    }
    // The set holds distinct indices, so a size equal to the number of hints means that each hint
    // came up at least once in the 60 openings.
    EXPECT_GE(shown.size(), 6u);
    EXPECT_EQ(shown.size(), world->FindComponent<LoadingWindowScript>()->hints.size());
}

// The increment the routine draws next, found by drawing it from the same seed: the bar is
// set so that this increment lands it exactly on `target`.
TEST_F(LoadingTest, ABarOfExactly0_99CompletesAndOneJustBelowDoesNot) {
    for (bool exact : {true, false}) {
        SCOPED_TRACE(exact ? "exactly 0.99" : "just below 0.99");
        MenuScript::selectedLevel = 9;
        Open("Loading");
        Frame(2);
        ADManager::remoteAdsOff = true;
        auto* screen = world->FindComponent<LoadingWindowScript>();
        // nextafter gives the largest float below 0.99, the closest miss there is.
        const float target = exact ? 0.99f : std::nextafter(0.99f, 0.0f);
        bool stepped = false;
        // The frame in which the routine steps is not known here, so seed and bar are set again
        // before each frame, for up to 4 seconds.
        for (int frame = 0; frame < 4 * 60 && !stepped; ++frame) {
            constexpr std::uint32_t kSeed = 99;
            Random::InitState(kSeed);
            const float increment = Random::Range(0.15f, 0.22f);
            Random::InitState(kSeed);
            // The subtraction rounds, so adding the increment back can miss the target by a float
            // step; the loops move start one float at a time until the sum is exact.
            float start = target - increment;
            while (start + increment > target) start = std::nextafter(start, 0.0f);
            while (start + increment < target) start = std::nextafter(start, 1.0f);
            ASSERT_EQ(start + increment, target);
            screen->progressBar->SetFillAmount(start);
            Frame();
            // The scene's name is tested first because screen belongs to the old scene and must
            // not be read once that is gone.
            stepped = SceneManager::activeSceneName() != "Loading" || screen->progressBar->fillAmount() != start;
        }
        ASSERT_TRUE(stepped);
        EXPECT_EQ(SceneManager::activeSceneName(), exact ? "9" : "Loading");
    }
}

TEST_F(LoadingTest, ContinuingFromLevel14ReachesLevel15ThroughTheLoadingScreen) {
    // Set before the first load, because the scene's builder calls it as the scene is made; levels
    // 14 and 15 both get this room. The floor is 1 m high and centred at -0.5, so its top lies at
    // height 0, where the player stands.
    level = [](World& w) {
        GameObject* floor = w.CreateObject("Floor");
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->size = {40.0f, 1.0f, 40.0f};
        BuildAdManagerObject(w);
        BuildHud(w);
        BuildFirstPersonPlayer(w, Vec3(0.0f), 0.0f);
    };
    Open("14");
    Call("UIControls.ContinueGame");
    Frame();
    ASSERT_EQ(SceneManager::activeSceneName(), "Loading");
    EXPECT_EQ(MenuScript::selectedLevel, 15);
    // About 21 seconds of frames, just over the longest visit of 20.3 seconds.
    Frame(static_cast<int>(21.0f / kDt));
    EXPECT_EQ(SceneManager::activeSceneName(), "15");
}

}  // namespace
}  // namespace qh::test
