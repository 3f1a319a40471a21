#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"
#include "platform/ads/PrimaryAdListeners.h"
#include "platform/scene/Component.h"

namespace qh {

class PrimaryAdNetwork;
class FallbackAdNetwork;

// The one component that talks to the two ad networks. It lives on an object that
// survives scene loads; the first manager serves the whole run and every later copy
// removes itself. Menus call the four requests on `instance`; each tries the primary
// network first and falls back to the other. It keeps an interstitial and a rewarded ad
// of each network loaded and retries a failed load after 2, 4, 8, 16, 32, then 64 s.
class ADManager : public Component, public PrimaryInitListener, public PrimaryLoadListener, public PrimaryShowListener {
public:
    static ADManager* instance;
    static std::string remotePageUrl;
    static bool remoteAdsOff;
    static inline const std::string interstitialPlacement = "Interstitial_Android";
    static inline const std::string rewardedPlacement = "Rewarded_Android";
    static inline const std::string bannerPlacement = "Banner_Android";
    static std::string rewardedAdUnitId;
    static std::string interstitialAdUnitId;
    static std::string bannerAdUnitId;
    static std::string fallbackSdkKey;

    std::string gameId;
    BannerPosition _bannerPosition = BannerPosition::BottomLeft;
    int fallbackInterRetries = 0;
    int fallbackRewardRetries = 0;
    int primaryInterRetries = 0;
    int primaryRewardRetries = 0;

    ADManager();
    ~ADManager() override;

    void Awake() override;
    void Start() override;

    // A full-screen ad of either network is on screen (from its start to its end).
    bool fullScreenShowing() const { return fullScreenShowing_; }

    // The requests; each does nothing while the stored "AdsRemoved" is not 0.
    void ShowSimpleAd();
    void ShowRewardedVideo();
    void ShowBanner();
    void HideBanner();

    void LoadPrimaryInterAd();
    void LoadPrimaryRewardAd();
    void ShowAd();
    void ShowRewardAd();
    void ShowPrimaryBannerAd();
    void LoadPrimaryBanner();
    void ShowFallbackInter();
    void LoadFallbackInterstitial();
    void LoadFallbackRewarded();
    void InitializeBannerAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();

    void OnInitializationComplete() override;
    void OnInitializationFailed(PrimaryInitError error, const std::string& message) override;
    void OnPrimaryAdLoaded(const std::string& placementId) override;
    void OnPrimaryAdFailedToLoad(const std::string& placementId, PrimaryLoadError error,
                                 const std::string& message) override;
    void OnPrimaryShowFailure(const std::string& placementId, PrimaryShowError error,
                              const std::string& message) override;
    void OnPrimaryShowStart(const std::string& placementId) override;
    void OnPrimaryShowClick(const std::string& placementId) override;
    void OnPrimaryShowComplete(const std::string& placementId, ShowCompletion state) override;
    void OnPrimaryBannerLoaded();
    void OnPrimaryBannerError(const std::string& message);

    void OnFallbackInterLoaded();
    void OnFallbackInterLoadFailed();
    void OnFallbackInterDisplayFailed();
    void OnFallbackInterHidden();
    void OnFallbackRewardLoaded();
    void OnFallbackRewardLoadFailed();
    void OnFallbackRewardDisplayFailed();
    void OnFallbackRewardHidden();

    Routine FetchRemoteSwitch();

private:
    void Received(const char* request);  // for the ad call log, when there is one
    static void TakeClassSettings();
    bool AdsRemoved() const;
    PrimaryAdNetwork& Primary() const;
    FallbackAdNetwork& Fallback() const;
    void Retry(int& counter, void (ADManager::*load)());
    void Unsubscribe();

    PrimaryAdNetwork* primary_ = nullptr;
    FallbackAdNetwork* fallback_ = nullptr;
    std::vector<int> interTokens_, rewardTokens_;
    bool fullScreenShowing_ = false;
    // Banner callbacks hold this weakly, as the network may call them after we are gone.
    std::shared_ptr<ADManager*> self_;
};

}  // namespace qh
