#pragma once
#include <string>
#include <vector>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdTypes.h"
#include "platform/scene/Service.h"

namespace qh {

// The fallback (mediation) ad network: an interstitial, a rewarded ad and a banner by ad
// unit id. It reports through events that anyone may subscribe to, always on the main
// thread and in a later frame than the call. Installed as a world service.
class FallbackAdNetwork : public Service {
public:
    struct InterstitialEvents {
        AdEvent<const std::string&, const FallbackAdInfo&> loaded;
        AdEvent<const std::string&, int> loadFailed;     // ad unit, error code
        AdEvent<const std::string&, int> displayFailed;  // ad unit, error code
        AdEvent<const std::string&, const FallbackAdInfo&> displayed;
        AdEvent<const std::string&, const FallbackAdInfo&> hidden;
    };
    struct RewardedEvents {
        AdEvent<const std::string&, const FallbackAdInfo&> loaded;
        AdEvent<const std::string&, const FallbackErrorInfo&> loadFailed;
        AdEvent<const std::string&, const FallbackErrorInfo&, const FallbackAdInfo&> displayFailed;
        AdEvent<const std::string&, const FallbackAdInfo&> displayed;
        AdEvent<const std::string&, const FallbackAdInfo&> rewardReceived;
        AdEvent<const std::string&, const FallbackAdInfo&> hidden;
    };

    InterstitialEvents interstitialEvents;
    RewardedEvents rewardedEvents;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize(const std::vector<std::string>& adUnitIds) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;
};

}  // namespace qh
