#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdCallLog.h"
#include "platform/ads/FallbackAdNetwork.h"
#include "platform/ads/NotificationQueue.h"
#include "platform/ads/SimulatedAdPlayer.h"
#include "platform/core/Config.h"

namespace qh {

// The fallback network played locally: loads and shows succeed or fail as configured and
// every event fires one frame after the call. Banners fill when loads do.
class SimulatedFallbackAds : public FallbackAdNetwork {
public:
    static constexpr int kNotInitialized = -1;
    static constexpr int kNotReady = -2;
    static constexpr int kAlreadyShowing = -3;
    static constexpr int kShowFailed = -4;
    static constexpr int kNoFill = 204;

    // Every call is written to `log` when one is given.
    explicit SimulatedFallbackAds(Config::FallbackAds behaviour, AdCallLog* log = nullptr);

    void SetSdkKey(const std::string& key) override;
    void Initialize(const std::vector<std::string>& adUnitIds) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;

    void OnFrameStart() override;

    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        AdColor background;
        bool visible = false;
    };
    // What is on screen, for the overlay and the tests.
    SimulatedAdPlayer& player() { return player_; }
    const SimulatedAdPlayer& player() const { return player_; }
    const std::map<std::string, Banner>& banners() const { return banners_; }
    bool hasSdkKey() const { return !sdkKey_.empty(); }
    bool initialized() const { return initialized_; }
    // Changeable while running, so that one run can drive a failure and then a recovery.
    Config::FallbackAds& behaviour() { return behaviour_; }

private:
    void Record(const char* op, const std::string& id = {}) {
        if (log_) log_->Call("fallback", op, id);
    }
    AdCallLog* log_;
    FallbackAdInfo Info(const std::string& adUnitId) const { return {adUnitId, "simulated"}; }

    Config::FallbackAds behaviour_;
    std::string sdkKey_;
    bool initialized_ = false;
    std::set<std::string> readyInterstitials_, readyRewarded_;
    std::map<std::string, Banner> banners_;
    NotificationQueue queue_;
    SimulatedAdPlayer player_;
};

}  // namespace qh
