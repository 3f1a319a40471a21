#pragma once
#include <string>

namespace qh {

// The run's configuration (config.toml): addresses, ad ids, how the simulated ad
// networks behave, and the practice options. Every value has a compiled-in default, so a missing file or key is fine.
class Config {
public:
    // What a simulated ad network does when asked; see docs/automation.md.
    struct PrimaryAds {
        bool initializeOk = true;
        bool loadOk = true;
        bool showOk = true;
        bool bannerOk = true;
        bool rewardedCompleted = true;  // false: the viewer skips rewarded ads
        float adSeconds = 5.0f;
    };
    struct FallbackAds {
        bool loadOk = true;
        bool showOk = true;
        float adSeconds = 5.0f;
    };

    // Ways to play a level for practice.
    struct Practice {
        bool noEnemy = false;  // levels are built without the enemy
    };

    // Absent file: defaults. Malformed file: logs the error with its line and keeps the
    // defaults. A bad value logs its key and value and keeps that key's default.
    // False only when the file exists but could not be used.
    static bool Load(const std::string& path);
    // Parses TOML text as Load does; `source` names it in log lines.
    static bool LoadFromString(const std::string& text, const std::string& source);
    static void ResetToDefaults();

    static const std::string& remotePageUrl();
    static const std::string& rateUrl();
    static const std::string& moreGamesUrl();
    static const std::string& gameId();
    // A secret: pass it to the network, never write it to a log.
    static const std::string& fallbackSdkKey();
    static const std::string& fallbackInterstitialAdUnitId();
    static const std::string& fallbackRewardedAdUnitId();
    static const std::string& fallbackBannerAdUnitId();
    static const PrimaryAds& primaryAds();
    static const FallbackAds& fallbackAds();
    static const Practice& practice();
};

}  // namespace qh
