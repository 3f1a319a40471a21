/*
 * Checks which ad or banner call follows when a primary or fallback ad fails, ends or is closed.
 * Each case builds a world from a config text that simulates the outcome, lets the initial loads
 * finish, then makes a request and advances frames or seconds. The results are read from the
 * recorded calls, the log and the players' state. Cases in a loop reset the process state first,
 * so that one does not start with what another left.
 */
#include "ads/AdsFixture.h"
#include "platform/core/ProcessState.h"

namespace qh::test {
namespace {

class AdFallbackTest : public AdsFixture {
protected:
    // The mark is taken after the loads are answered, so Calls() lists only what the test itself
    // sets off. The config text is appended to the ids, so it must open its own section.
    ADManager* Ready(const std::string& config) {
        MakeWorld(std::string(kIds) + config);
        ADManager* m = Spawn();
        Frames(3);  // loads answered
        mark = Mark();
        return m;
    }
    std::vector<std::string> Calls() const { return CallsSince(mark); }
    size_t mark = 0;
};

TEST_F(AdFallbackTest, AFailedInterstitialShowFallsBackToTheReadyFallbackInterstitialElseNothing) {
    // The first two cases fail the primary ad in different ways, at showing and at loading, and
    // must end alike. In the third the fallback has nothing loaded either, so no ad plays.
    struct Case {
        const char* config;
        bool fallbackShown;
    } cases[] = {
        {"[primary_ads]\nshow = \"fail\"\n", true},
        {"[primary_ads]\nload = \"fail\"\n", true},  // nothing loaded: not ready
        {"[primary_ads]\nshow = \"fail\"\n[fallback_ads]\nload = \"fail\"\n", false},
    };
    for (const auto& c : cases) {
        ProcessState::ResetAll();
        ADManager* m = Ready(c.config);
        m->ShowSimpleAd();
        Frames(2);
        const auto calls = Calls();
        EXPECT_TRUE(Has(calls, "primary.show Interstitial_Android")) << c.config;
        EXPECT_TRUE(Logged("Showing Ad: Interstitial_Android"));
        // Comparing with the flag checks both directions: the call must be there in the first two
        // cases and absent in the third.
        EXPECT_EQ(Has(calls, "fallback.show_interstitial 1111111111111111"), c.fallbackShown) << c.config;
        EXPECT_EQ(fallback->player().playing(), c.fallbackShown) << c.config;
        EXPECT_FALSE(primary->player().playing()) << c.config;
        // A failed interstitial must not turn into a rewarded ad.
        EXPECT_FALSE(Has(calls, "fallback.show_rewarded 2222222222222222")) << c.config;
    }
    // These two checks cover the log of the whole loop: InternalError comes from the cases where
    // showing fails, NotReady from the one where loading fails.
    EXPECT_TRUE(
        Logged("Error showing Ad Unit Interstitial_Android: InternalError - the ad could not be shown (simulated)"));
    EXPECT_TRUE(
        Logged("Error showing Ad Unit Interstitial_Android: NotReady - placement Interstitial_Android is not ready"));
}

TEST_F(AdFallbackTest, AFailedRewardedShowFallsToTheFallbackRewardedElseToAPrimaryInterstitial) {
    struct Case {
        const char* config;
        std::vector<std::string> calls;
    } cases[] = {
        {"[primary_ads]\nshow = \"fail\"\n",
         {"request ShowRewardedVideo", "primary.show Rewarded_Android", "fallback.show_rewarded 2222222222222222"}},
        {"[primary_ads]\nshow = \"fail\"\n[fallback_ads]\nload = \"fail\"\n",
         // The interstitial fails the same way and finds no fallback interstitial either.
         {"request ShowRewardedVideo", "primary.show Rewarded_Android", "primary.show Interstitial_Android"}},
    };
    // The whole call list is compared, so an extra, missing or reordered call fails the case,
    // where the Has checks above look for single calls.
    for (const auto& c : cases) {
        ProcessState::ResetAll();
        ADManager* m = Ready(c.config);
        m->ShowRewardedVideo();
        Frames(3);
        EXPECT_EQ(Calls(), c.calls) << c.config;
    }
    EXPECT_TRUE(
        Logged("Error showing Ad Unit Rewarded_Android: InternalError - the ad could not be shown (simulated)"));
}

TEST_F(AdFallbackTest, HowAPrimaryAdEndsDecidesWhatLoadsNext) {
    // Only a rewarded ad watched to its end loads another rewarded ad and logs completion. A
    // skipped result, a press of the close button or a plain interstitial leads to an interstitial
    // load.
    struct Case {
        const char* config;
        bool rewarded;
        bool skipButton;
        const char* reload;
        bool completedLine;
    } cases[] = {
        {"", false, false, "primary.load Interstitial_Android", false},
        {"", false, true, "primary.load Interstitial_Android", false},
        {"", true, false, "primary.load Rewarded_Android", true},
        {"rewarded = \"skipped\"\n", true, false, "primary.load Interstitial_Android", false},
        {"", true, true, "primary.load Interstitial_Android", false},
    };
    for (const auto& c : cases) {
        ProcessState::ResetAll();
        // Without this the completion line logged by the third case would still be found in the
        // fourth and fifth, which expect none.
        Debug::Clear();
        // The section header comes first, so a case's "rewarded" line lands in [primary_ads].
        ADManager* m = Ready("[primary_ads]\nad_seconds = 1\n" + std::string(c.config));
        if (c.rewarded)
            m->ShowRewardedVideo();
        else
            m->ShowSimpleAd();
        Frames(2);
        ASSERT_TRUE(primary->player().playing()) << c.config;
        // A second mark, set once the ad is playing, leaves its show call out, so the list
        // compared below holds just the reload.
        const size_t playing = Mark();
        if (c.skipButton) primary->player().Close();
        // With ad_seconds = 1 an interstitial ends within 1.2 s and a rewarded ad, lasting 2 s,
        // within 2.2 s.
        Seconds(c.rewarded ? 2.2 : 1.2);  // a rewarded ad runs twice as long
        EXPECT_FALSE(primary->player().playing());
        EXPECT_EQ(CallsSince(playing), std::vector<std::string>{c.reload}) << c.config << " skip " << c.skipButton;
        EXPECT_EQ(Logged("Primary rewarded ad completed."), c.completedLine) << c.config;
    }
}

TEST_F(AdFallbackTest, AFallbackAdThatFailsToDisplayOrClosesIsReplaced) {
    // The primary show fails in each case to bring the fallback in. The first two cases then fail
    // to display it, and the last two let it run for a second and close.
    struct Case {
        const char* config;
        bool rewarded;
    } cases[] = {
        {"[primary_ads]\nshow = \"fail\"\n[fallback_ads]\nshow = \"fail\"\n", false},
        {"[primary_ads]\nshow = \"fail\"\n[fallback_ads]\nshow = \"fail\"\n", true},
        {"[primary_ads]\nshow = \"fail\"\n[fallback_ads]\nad_seconds = 1\n", false},
        {"[primary_ads]\nshow = \"fail\"\n[fallback_ads]\nad_seconds = 1\n", true},
    };
    for (const auto& c : cases) {
        ProcessState::ResetAll();
        ADManager* m = Ready(c.config);
        if (c.rewarded)
            m->ShowRewardedVideo();
        else
            m->ShowSimpleAd();
        // Leaves time for a 1 s fallback ad to end by itself, even at a rewarded ad's double
        // length.
        Seconds(2.5);
        const std::string reload =
            c.rewarded ? "fallback.load_rewarded 2222222222222222" : "fallback.load_interstitial 1111111111111111";
        // Exactly one reload of the same kind is expected; the initial load lies before the mark
        // and is not counted.
        EXPECT_EQ(Count(Calls(), reload), 1) << c.config << " rewarded " << c.rewarded;
        EXPECT_FALSE(fallback->player().playing());
    }
}

TEST_F(AdFallbackTest, BannerRequestsGoToThePrimaryBannerWhileItIsLoadedElseToTheFallbackOne) {
    {
        ADManager* m = Ready("");
        // The banner is already up before the test asks for one, so the first request can be to
        // hide it.
        ASSERT_TRUE(primary->bannerVisible());
        m->HideBanner();
        EXPECT_FALSE(primary->bannerVisible());
        EXPECT_TRUE(primary->isBannerLoaded()) << "hidden, not destroyed";
        m->ShowBanner();
        EXPECT_TRUE(primary->bannerVisible());
        EXPECT_EQ(Calls(), (std::vector<std::string>{"request HideBanner", "primary.banner_hide Banner_Android",
                                                     "request ShowBanner", "primary.banner_show Banner_Android"}));
    }
    {
        ProcessState::ResetAll();
        // The first block's banner did load, and its log line would upset the check below that
        // "Banner loaded" is absent.
        Debug::Clear();
        MakeWorld(std::string(kIds) + "[primary_ads]\nbanner = \"fail\"\n");
        ADManager* m = Spawn();
        Frames(3);
        EXPECT_TRUE(Logged("Banner Error: the banner could not be loaded (simulated)"));
        EXPECT_FALSE(Logged("Banner loaded"));
        // The fallback banner appears in answer to the failed load, before the mark is set, so the
        // search covers all calls.
        EXPECT_TRUE(Has(AdsFixture::AllCalls(), "fallback.show_banner 3333333333333333"));
        EXPECT_TRUE(fallback->banners().at("3333333333333333").visible);
        // Set only now, so that the list below holds just the hide and show requests and where
        // each one went.
        mark = Mark();
        m->HideBanner();
        EXPECT_FALSE(fallback->banners().at("3333333333333333").visible);
        m->ShowBanner();
        EXPECT_TRUE(fallback->banners().at("3333333333333333").visible);
        EXPECT_FALSE(primary->bannerVisible());
        EXPECT_EQ(Calls(), (std::vector<std::string>{"request HideBanner", "fallback.hide_banner 3333333333333333",
                                                     "request ShowBanner", "fallback.show_banner 3333333333333333"}));
    }
}

TEST_F(AdFallbackTest, AdsKeepPlayingOnRealTimeWhileTheGameIsPaused) {
    ADManager* m = Ready("[primary_ads]\nad_seconds = 2\n");
    // Stops game time after the loads are done; an ad timed by it would never end.
    Time::SetTimeScale(0.0f);
    m->ShowSimpleAd();
    Seconds(1);
    EXPECT_TRUE(primary->player().playing());
    // One of the two seconds has passed; the tolerance allows for whole frames.
    EXPECT_NEAR(primary->player().secondsLeft(), 1.0f, 0.05f);
    // Brings the total to 2.2 s, past the ad's 2 s, so it must have closed and asked for the next
    // load.
    Seconds(1.2);
    EXPECT_FALSE(primary->player().playing());
    EXPECT_TRUE(Has(Calls(), "primary.load Interstitial_Android"));
}

}  // namespace
}  // namespace qh::test
