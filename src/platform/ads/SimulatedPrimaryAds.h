#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdCallLog.h"
#include "platform/ads/NotificationQueue.h"
#include "platform/ads/PrimaryAdNetwork.h"
#include "platform/ads/SimulatedAdPlayer.h"
#include "platform/core/Config.h"

namespace qh {

// The primary network played locally: every answer comes from the configured behaviour,
// one frame after the call, as the real network would give it. A rewarded ad runs twice
// the configured ad length and ends as configured unless skipped.
class SimulatedPrimaryAds : public PrimaryAdNetwork {
public:
    // rewardedPlacements: the placement ids that play as rewarded ads. Every call is
    // written to `log` when one is given.
    SimulatedPrimaryAds(Config::PrimaryAds behaviour, std::vector<std::string> rewardedPlacements,
                        AdCallLog* log = nullptr);

    void Initialize(const std::string& gameId, bool testMode, PrimaryInitListener* listener) override;
    void Load(const std::string& placementId, PrimaryLoadListener* listener) override;
    void Show(const std::string& placementId, PrimaryShowListener* listener) override;
    void SetBannerPosition(BannerPosition position) override;
    void LoadBanner(const std::string& placementId, PrimaryBannerLoadOptions options) override;
    void ShowBanner(const std::string& placementId, PrimaryBannerShowOptions options) override;
    void HideBanner(bool destroy) override;
    bool isBannerLoaded() const override { return bannerLoaded_; }
    void ForgetListener(const void* listener) override;

    void OnFrameStart() override;

    // What is on screen, for the overlay and the tests.
    SimulatedAdPlayer& player() { return player_; }
    const SimulatedAdPlayer& player() const { return player_; }
    const std::string& showingPlacement() const { return showingPlacement_; }
    bool bannerVisible() const { return bannerVisible_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    bool isLoaded(const std::string& placementId) const { return loaded_.count(placementId) > 0; }
    // Changeable while running, so that one run can drive a failure and then a recovery.
    Config::PrimaryAds& behaviour() { return behaviour_; }

private:
    void Record(const char* op, const std::string& id = {}) {
        if (log_) log_->Call("primary", op, id);
    }

    Config::PrimaryAds behaviour_;
    AdCallLog* log_;
    std::string bannerPlacement_;
    std::set<std::string> rewarded_;
    std::set<std::string> loaded_;
    NotificationQueue queue_;
    SimulatedAdPlayer player_;
    std::string showingPlacement_;
    PrimaryShowListener* showListener_ = nullptr;
    bool initializeCalled_ = false;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    PrimaryBannerShowOptions bannerShow_;
};

}  // namespace qh
