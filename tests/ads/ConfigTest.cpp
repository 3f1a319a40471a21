/*
 * Tests Config, which parses a TOML text or file into process-wide values and writes what it finds
 * wrong to the Debug log. A load starts from the defaults and takes over the values that pass
 * their checks. The result tells whether the input could be read and parsed, not whether its
 * values were good: a bad value or an absent file still gives true, while malformed TOML or a path
 * that is no regular file gives false.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "support/RunGame.h"

namespace qh {
namespace {

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::Clear();
        Config::ResetToDefaults();
    }
    // The values outlive a test, so they are put back for whatever runs next in this process.
    void TearDown() override { Config::ResetToDefaults(); }
    // One string lets a test search the whole log without knowing which line holds the message.
    static std::string Joined() {
        std::string all;
        for (const auto& l : Debug::Lines()) all += l + "\n";
        return all;
    }
};

TEST_F(ConfigTest, AFullFileSetsEveryValue) {
    ASSERT_TRUE(Config::LoadFromString(R"(
remote_page_url = "https://switch.example.org/ads.txt"
rate_url = "https://store.example.org/game"
more_games_url = "https://store.example.org/maker"
game_id = "1234567"
fallback_sdk_key = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_abcdefghijklmnopqrstuv"
fallback_interstitial_ad_unit_id = "0123456789abcdef"
fallback_rewarded_ad_unit_id = "fedcba9876543210"
fallback_banner_ad_unit_id = "00000000ffffffff"
[primary_ads]
initialize = "fail"
load = "fail"
show = "fail"
banner = "fail"
rewarded = "skipped"
ad_seconds = 2.5
[fallback_ads]
load = "fail"
show = "fail"
ad_seconds = 3
)",
                                       "full.toml"));
    EXPECT_EQ(Config::remotePageUrl(), "https://switch.example.org/ads.txt");
    EXPECT_EQ(Config::rateUrl(), "https://store.example.org/game");
    EXPECT_EQ(Config::moreGamesUrl(), "https://store.example.org/maker");
    EXPECT_EQ(Config::gameId(), "1234567");
    EXPECT_EQ(Config::fallbackSdkKey().size(), 86u);
    EXPECT_EQ(Config::fallbackInterstitialAdUnitId(), "0123456789abcdef");
    EXPECT_EQ(Config::fallbackRewardedAdUnitId(), "fedcba9876543210");
    EXPECT_EQ(Config::fallbackBannerAdUnitId(), "00000000ffffffff");
    const auto& p = Config::primaryAds();
    // The flags are joined with "or", so this holds only when all five are false, that is, when
    // each "fail" and the "skipped" have been applied.
    EXPECT_FALSE(p.initializeOk || p.loadOk || p.showOk || p.bannerOk || p.rewardedCompleted);
    EXPECT_FLOAT_EQ(p.adSeconds, 2.5f);
    const auto& f = Config::fallbackAds();
    EXPECT_FALSE(f.loadOk || f.showOk);
    EXPECT_FLOAT_EQ(f.adSeconds, 3.0f);
    // A valid file must load silently; any line here would be a complaint about one of its values.
    EXPECT_TRUE(Debug::Lines().empty()) << Joined();
}

TEST_F(ConfigTest, DefaultsHaveTheFormTheNetworksExpect) {
    EXPECT_EQ(Config::fallbackSdkKey().size(), 86u);
    // The accessors return references, so their addresses can be taken and the three ids go
    // through the same checks.
    for (const auto* id : {&Config::fallbackInterstitialAdUnitId(), &Config::fallbackRewardedAdUnitId(),
                           &Config::fallbackBannerAdUnitId()}) {
        EXPECT_EQ(id->size(), 16u);
        EXPECT_EQ(id->find_first_not_of("0123456789abcdef"), std::string::npos) << *id;
    }
    EXPECT_TRUE(Config::primaryAds().loadOk && Config::primaryAds().showOk && Config::primaryAds().bannerOk);
    EXPECT_TRUE(Config::primaryAds().initializeOk && Config::primaryAds().rewardedCompleted);
    EXPECT_TRUE(Config::fallbackAds().loadOk && Config::fallbackAds().showOk);
    EXPECT_FLOAT_EQ(Config::primaryAds().adSeconds, 5.0f);
}

// The cases mix wrong types, unknown words, wrong forms and numbers out of range. 1e38 would fit
// in a float and is refused for its size; inf and nan are valid TOML, so the value check has to
// catch them, not the parser.
TEST_F(ConfigTest, ABadValueIsLoggedWithItsKeyAndKeepsItsDefault) {
    struct Case {
        const char* toml;
        const char* logged;
    } cases[] = {
        {"[primary_ads]\nload = \"maybe\"", "primary_ads.load: \"maybe\""},
        {"[primary_ads]\nshow = true", "primary_ads.show: true"},
        {"[primary_ads]\nrewarded = \"ok\"", "primary_ads.rewarded: \"ok\""},
        {"[primary_ads]\nad_seconds = -1", "primary_ads.ad_seconds: -1"},
        {"[primary_ads]\nad_seconds = \"5\"", "primary_ads.ad_seconds: \"5\""},
        {"[fallback_ads]\nshow = 3", "fallback_ads.show: 3"},
        {"[fallback_ads]\nad_seconds = 0", "fallback_ads.ad_seconds: 0"},
        {"[fallback_ads]\nad_seconds = 1e38", "fallback_ads.ad_seconds: 9.9999999999999998e+37"},
        {"[primary_ads]\nad_seconds = 3601", "primary_ads.ad_seconds: 3601"},
        {"[primary_ads]\nad_seconds = inf", "primary_ads.ad_seconds: inf"},
        {"[primary_ads]\nad_seconds = nan", "primary_ads.ad_seconds: nan"},
        {"fallback_interstitial_ad_unit_id = \"0123456789ABCDEF\"",
         "fallback_interstitial_ad_unit_id: \"0123456789ABCDEF\""},
        {"fallback_banner_ad_unit_id = \"0123\"", "fallback_banner_ad_unit_id: \"0123\""},
        {"remote_page_url = \"ftp://example.org/x\"", "remote_page_url: \"ftp://example.org/x\""},
        {"rate_url = \"\"", "rate_url: \"\""},
        {"game_id = \"\"", "game_id: \"\""},
        {"primary_ads = 1", "primary_ads: 1"},
    };
    for (const auto& c : cases) {
        Debug::Clear();
        EXPECT_TRUE(Config::LoadFromString(c.toml, "bad.toml"));
        // The message gives the file name, the key with its table, and the value as TOML writes
        // it, so a string keeps its quotes and "5" can be told from 5.
        EXPECT_NE(Joined().find(std::string("bad.toml: bad value for ") + c.logged), std::string::npos)
            << c.toml << "\n"
            << Joined();
        // Freshly constructed structs hold the defaults, so the expected values need not be
        // repeated here.
        Config::PrimaryAds p;
        Config::FallbackAds f;
        EXPECT_EQ(Config::primaryAds().loadOk, p.loadOk);
        EXPECT_EQ(Config::primaryAds().showOk, p.showOk);
        EXPECT_EQ(Config::primaryAds().adSeconds, p.adSeconds);
        EXPECT_EQ(Config::fallbackAds().showOk, f.showOk);
        EXPECT_EQ(Config::fallbackAds().adSeconds, f.adSeconds);
    }
    const std::string defaultUnit = Config::fallbackInterstitialAdUnitId();
    Config::LoadFromString("fallback_interstitial_ad_unit_id = \"XYZ\"\ngame_id = \"42\"", "mixed.toml");
    EXPECT_EQ(Config::fallbackInterstitialAdUnitId(), defaultUnit);
    EXPECT_EQ(Config::gameId(), "42") << "a good value beside a bad one is kept";
}

TEST_F(ConfigTest, ABadSdkKeyIsNamedButNeverWrittenToTheLog) {
    // One character short of the 86 that a key has elsewhere in these tests. Other bad values are
    // quoted in the log; this one may only be named.
    const std::string key(85, 'k');
    Config::LoadFromString("fallback_sdk_key = \"" + key + "\"", "key.toml");
    EXPECT_NE(Joined().find("bad value for fallback_sdk_key"), std::string::npos) << Joined();
    EXPECT_EQ(Joined().find(key), std::string::npos) << "the key reached the log";
    EXPECT_EQ(Config::fallbackSdkKey().size(), 86u);
}

TEST_F(ConfigTest, MalformedTomlIsLoggedWithItsLineAndKeepsTheDefaults) {
    test::TempDir dir;
    const auto path = dir / "config.toml";
    // The value missing after show is on the fourth line, hence ":4:" below. The first three lines
    // are well formed, yet none may take effect: a file that does not parse is dropped as a whole.
    test::WriteFile(path, "game_id = \"1\"\n[primary_ads]\nload = \"fail\"\nshow = \n");
    EXPECT_FALSE(Config::Load(path.string()));
    EXPECT_NE(Joined().find(path.string() + ":4:"), std::string::npos) << Joined();
    EXPECT_TRUE(Config::primaryAds().loadOk);
    EXPECT_NE(Config::gameId(), "1");
}

TEST_F(ConfigTest, AnAbsentFileGivesTheDefaultsAndUnknownKeysAreReported) {
    Config::LoadFromString("game_id = \"9\"", "first.toml");
    // An absent file counts as an empty one: the result is true and nothing is logged, unlike for
    // the refused paths in the last test.
    EXPECT_TRUE(Config::Load("/nonexistent/quiet-halls/config.toml"));
    EXPECT_NE(Config::gameId(), "9") << "loading again starts from the defaults";
    EXPECT_TRUE(Debug::Lines().empty()) << Joined();

    // A file with nothing in it (or only comments) is a valid configuration of defaults.
    test::TempDir dir;
    for (const char* text : {"", "\n", "# every default\n"}) {
        Debug::Clear();
        // Sets another id first, so that the check below shows the load putting the default back,
        // and not merely that nothing had changed it.
        Config::LoadFromString("game_id = \"9\"", "first.toml");
        test::WriteFile(dir / "config.toml", text);
        EXPECT_TRUE(Config::Load((dir / "config.toml").string())) << '"' << text << '"';
        EXPECT_NE(Config::gameId(), "9");
        EXPECT_TRUE(Debug::Lines().empty()) << Joined();
    }

    // The misspelt key sets nothing, so load keeps its default and the log line is what tells the
    // user of the mistake.
    Config::LoadFromString("[primary_ads]\nlaod = \"fail\"\n", "typo.toml");
    EXPECT_NE(Joined().find("unknown key primary_ads.laod"), std::string::npos) << Joined();
    EXPECT_TRUE(Config::primaryAds().loadOk);
}

TEST_F(ConfigTest, AFileThatIsNoRegularFileIsRefusedAtOnceInsteadOfBlocking) {
    test::TempDir dir;
    const auto fifo = dir / "config.toml";
    // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never ends,
    // so the kind of file has to be checked before its content is read.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo.string(), std::string("/dev/zero"), dir.str()}) {
        Debug::Clear();
        Config::LoadFromString("game_id = \"9\"", "first.toml");
        EXPECT_FALSE(Config::Load(path)) << path;
        EXPECT_NE(Joined().find(path + ": cannot be read (is not a regular file)"), std::string::npos) << Joined();
        EXPECT_NE(Config::gameId(), "9") << "the defaults hold";
    }
}

}  // namespace
}  // namespace qh
