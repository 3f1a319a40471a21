/*
 * Runs the manager through minutes of game time and checks when it repeats failed ad loads.
 * RunNoting stamps each new line of the call log with the scaled time, Gaps turns the stamps of
 * one call into intervals, and ExpectDelays compares these with the expected waits. The networks'
 * answers are set through the config text or, in mid-run, through behaviour().
 */
#include <map>

#include "ads/AdsFixture.h"

namespace qh::test {
namespace {

class AdRetryTest : public AdsFixture {
protected:
    // Runs frames and notes the scaled time at which each load call was made.
    void RunNoting(double seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // seen_ is kept between runs, so each log line is stamped once, even after loadTimes
            // is cleared. A call made between two runs gets the time of the next run's first
            // frame.
            const auto& log = AllCalls();
            for (; seen_ < log.size(); ++seen_) loadTimes[log[seen_]].push_back(Time::time());
        }
    }
    std::vector<double> Gaps(const std::string& call) const {
        std::vector<double> gaps;
        const auto it = loadTimes.find(call);
        if (it == loadTimes.end()) return gaps;
        for (size_t i = 1; i < it->second.size(); ++i) gaps.push_back(it->second[i] - it->second[i - 1]);
        return gaps;
    }
    // A retry comes its delay after the failure, which the network reports a frame after the load.
    static void ExpectDelays(const std::vector<double>& gaps, const std::vector<double>& delays,
                             const std::string& what) {
        ASSERT_GE(gaps.size(), delays.size()) << what;
        for (size_t i = 0; i < delays.size(); ++i) {
            // For a 2 s delay the accepted gap runs from 2 s to 2.05 s, three frames of 1/60 s;
            // the tiny allowance below is for rounding.
            EXPECT_GE(gaps[i], delays[i] - 1e-6) << what << " retry " << i + 1;
            EXPECT_LE(gaps[i], delays[i] + 3 * kDt) << what << " retry " << i + 1;
        }
    }

    std::map<std::string, std::vector<double>> loadTimes;
    size_t seen_ = 0;
};

TEST_F(AdRetryTest, FailedLoadsOfEveryAdRetryAfterDoublingDelaysUpToSixtyFourSeconds) {
    MakeWorld(std::string(kIds) + "[primary_ads]\nload = \"fail\"\n[fallback_ads]\nload = \"fail\"\n");
    ADManager* manager = Spawn();
    // The delays add up to 190 s; the extra second takes in the frames that each failure report
    // adds, and the answer to the eighth load.
    RunNoting(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
    const std::vector<double> delays{2, 4, 8, 16, 32, 64, 64};
    for (const char* load :
         {"primary.load Interstitial_Android", "primary.load Rewarded_Android",
          "fallback.load_interstitial 1111111111111111", "fallback.load_rewarded 2222222222222222"}) {
        EXPECT_EQ(loadTimes[load].size(), 8u) << load << ": the first load and seven retries";
        ExpectDelays(Gaps(load), delays, load);
    }
    // The counter goes on past the cap: from the sixth failure the delay stays at 64 s, yet the
    // count reaches 8.
    EXPECT_EQ(manager->primaryInterRetries, 8);
    EXPECT_EQ(manager->primaryRewardRetries, 8);
    EXPECT_EQ(manager->fallbackInterRetries, 8);
    EXPECT_EQ(manager->fallbackRewardRetries, 8);
    EXPECT_TRUE(
        Logged("Error loading Ad Unit: Interstitial_Android - NoFill - no fill for placement "
               "Interstitial_Android (simulated)"));
}

TEST_F(AdRetryTest, OneSuccessResetsTheSeries) {
    MakeWorld(std::string(kIds) + "[primary_ads]\nload = \"fail\"\n[fallback_ads]\nload = \"fail\"\n");
    ADManager* manager = Spawn();
    RunNoting(2 + 4 + 8 + 0.5);
    // Loads at about 0, 2, 6 and 14 s have failed by now, and the fifth is due 16 s after the
    // last.
    ASSERT_EQ(manager->primaryInterRetries, 4);
    primary->behaviour().loadOk = true;
    fallback->behaviour().loadOk = true;
    RunNoting(16 + 0.5);
    EXPECT_EQ(manager->primaryInterRetries, 0);
    EXPECT_EQ(manager->fallbackInterRetries, 0);

    // The next failure starts again at 2 s.
    primary->behaviour().loadOk = false;
    fallback->behaviour().loadOk = false;
    loadTimes.clear();
    manager->LoadPrimaryInterAd();
    manager->LoadFallbackInterstitial();
    RunNoting(2.5);
    for (const char* load : {"primary.load Interstitial_Android", "fallback.load_interstitial 1111111111111111"}) {
        EXPECT_EQ(loadTimes[load].size(), 2u) << load << ": the new load and its first retry";
        ExpectDelays(Gaps(load), {2}, load);
    }
    EXPECT_EQ(manager->primaryInterRetries, 2) << "the new failure and its failed retry";
}

TEST_F(AdRetryTest, APausedGameHoldsTheRetry) {
    MakeWorld(std::string(kIds) + "[primary_ads]\nload = \"fail\"\n");
    Spawn();
    RunNoting(0.5);
    Time::SetTimeScale(0.0f);
    RunNoting(20);
    EXPECT_EQ(loadTimes["primary.load Interstitial_Android"].size(), 1u) << "no retry while the time scale is 0";
    Time::SetTimeScale(1.0f);
    // Only 0.5 s of the wait had passed before the pause, so 1.6 s more makes 2.1 s. A wait begun
    // anew after the pause would still be running, with one load noted.
    RunNoting(1.6);
    EXPECT_EQ(loadTimes["primary.load Interstitial_Android"].size(), 2u) << "the rest of the 2 s went by";
}

}  // namespace
}  // namespace qh::test
