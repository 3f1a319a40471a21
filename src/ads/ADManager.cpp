/*
 * Drives two ad networks and keeps ads loaded through their callbacks. Start sets up the networks
 * and asks for the first loads; from then on, load results reset or lengthen a retry delay, and
 * the end of an ad asks for another. A show request goes to the primary network without a
 * readiness check, and its failure callback picks the substitute. Handlers of both networks share
 * fullScreenShowing_, while the static settings are taken from the configuration once and shared
 * by all managers.
 */
#include "ads/ADManager.h"

#include <algorithm>

#include "flow/SettingsKeys.h"
#include "platform/ads/AdCallLog.h"
#include "platform/ads/FallbackAdNetwork.h"
#include "platform/ads/PrimaryAdNetwork.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"

namespace qh {
namespace {
// Set by the first constructor that runs, so later managers do not read the configuration again.
bool g_classSettingsTaken = false;
}  // namespace

ADManager* ADManager::instance = nullptr;
std::string ADManager::remotePageUrl;
bool ADManager::remoteAdsOff = false;
std::string ADManager::rewardedAdUnitId;
std::string ADManager::interstitialAdUnitId;
std::string ADManager::bannerAdUnitId;
std::string ADManager::fallbackSdkKey;

namespace {
// Starts afresh with the process (ProcessState::ResetAll): the next manager is the first
// and takes the class settings from the configuration again.
const bool kResets = ProcessState::OnReset([] {
    ADManager::instance = nullptr;
    ADManager::remoteAdsOff = false;
    // Clearing the flag is enough for the string settings, because the next constructor overwrites
    // all five of them.
    g_classSettingsTaken = false;
});
}  // namespace

// Runs from every constructor but works only once until the next reset. A static changed after
// that keeps its new value when a scene brings in another manager.
void ADManager::TakeClassSettings() {
    if (g_classSettingsTaken) return;
    g_classSettingsTaken = true;
    remotePageUrl = Config::remotePageUrl();
    rewardedAdUnitId = Config::fallbackRewardedAdUnitId();
    interstitialAdUnitId = Config::fallbackInterstitialAdUnitId();
    bannerAdUnitId = Config::fallbackBannerAdUnitId();
    fallbackSdkKey = Config::fallbackSdkKey();
}

// Callers record the request before they look at AdsRemoved, so the log also holds requests that
// were then dropped. Without a log service nothing happens.
void ADManager::Received(const char* request) {
    if (auto* log = gameObject().world().GetService<AdCallLog>()) log->Request(request);
}

// self_ holds a pointer to this manager in shared storage, so a callback can find out that the
// manager is gone without touching it.
ADManager::ADManager() : self_(std::make_shared<ADManager*>(this)) { TakeClassSettings(); }

// Clearing the shared pointer first turns late banner callbacks into no-ops. primary_ is null if
// the network was never looked up, as with a duplicate destroyed before its Start. Each listener
// base is a subobject of its own, so the casts pass the pointer of the matching type. Only the
// manager held in instance clears it; a departing duplicate must leave the surviving one in place.
ADManager::~ADManager() {
    *self_ = nullptr;
    Unsubscribe();
    if (primary_) {
        primary_->ForgetListener(static_cast<PrimaryInitListener*>(this));
        primary_->ForgetListener(static_cast<PrimaryLoadListener*>(this));
        primary_->ForgetListener(static_cast<PrimaryShowListener*>(this));
    }
    if (instance == this) instance = nullptr;
}

void ADManager::Awake() {
    StartRoutine(FetchRemoteSwitch());
    // The first manager keeps its place; a later one asks for its own destruction and returns
    // before it can overwrite instance.
    if (instance && instance != this) {
        gameObject().world().Destroy(this);
        return;
    }
    instance = this;
}

// The loads are requested straight after Initialize, without waiting for OnInitializationComplete,
// which only logs. A load that fails because it came too early goes through the same retry as any
// other. The SDK key is handed over before the fallback network is initialized.
void ADManager::Start() {
    gameObject().world().DontDestroyOnLoad(&gameObject());
    Primary().Initialize(gameId, false, this);
    LoadPrimaryInterAd();
    LoadPrimaryRewardAd();
    Primary().SetBannerPosition(_bannerPosition);
    Fallback().SetSdkKey(fallbackSdkKey);
    Fallback().Initialize({});
    InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    LoadPrimaryBanner();
}

// Looks the service up on first use and keeps the raw pointer, which this class does not own. The
// const_cast lets const methods fill the cache. A null result is not remembered, so the next call
// looks again.
PrimaryAdNetwork& ADManager::Primary() const {
    if (!primary_) const_cast<ADManager*>(this)->primary_ = gameObject().world().GetService<PrimaryAdNetwork>();
    return Require(primary_, "the primary ad network is not installed");
}

FallbackAdNetwork& ADManager::Fallback() const {
    if (!fallback_) const_cast<ADManager*>(this)->fallback_ = gameObject().world().GetService<FallbackAdNetwork>();
    return Require(fallback_, "the fallback ad network is not installed");
}

// Read from the settings on each request, so a change takes effect with the next one. Any value
// other than 0, negative ones included, counts as removed.
bool ADManager::AdsRemoved() const { return Settings().GetInt(keys::kAdsRemoved) != 0; }

// Does not ask whether an ad is ready: if the primary network cannot show it, OnPrimaryShowFailure
// tries the fallback network.
void ADManager::ShowSimpleAd() {
    Received("ShowSimpleAd");
    if (AdsRemoved()) return;
    ShowAd();
}

void ADManager::ShowRewardedVideo() {
    Received("ShowRewardedVideo");
    if (AdsRemoved()) return;
    ShowRewardAd();
}

void ADManager::ShowBanner() {
    Received("ShowBanner");
    if (AdsRemoved()) return;
    // The choice is made at the moment of the call, so a primary banner that finished loading
    // since the last request is now preferred.
    if (Primary().isBannerLoaded()) {
        ShowPrimaryBannerAd();
    } else {
        Fallback().ShowBanner(bannerAdUnitId);
    }
}

void ADManager::HideBanner() {
    Received("HideBanner");
    if (AdsRemoved()) return;
    if (Primary().isBannerLoaded()) {
        Primary().HideBanner(false);
    } else {
        Fallback().HideBanner(bannerAdUnitId);
    }
}

// Also the method that Retry calls again after a delay. The answer comes to OnPrimaryAdLoaded or
// OnPrimaryAdFailedToLoad, told apart from the rewarded one by its placement id.
void ADManager::LoadPrimaryInterAd() {
    Debug::Log("Loading Ad: " + interstitialPlacement);
    Primary().Load(interstitialPlacement, this);
}

void ADManager::LoadPrimaryRewardAd() {
    Debug::Log("Loading Ad: " + rewardedPlacement);
    Primary().Load(rewardedPlacement, this);
}

// Shared by ShowSimpleAd and by the last step of a failed rewarded request. It does not look at
// AdsRemoved, which its callers in the request methods have already done.
void ADManager::ShowAd() {
    Debug::Log("Showing Ad: " + interstitialPlacement);
    Primary().Show(interstitialPlacement, this);
}

void ADManager::ShowRewardAd() { Primary().Show(rewardedPlacement, this); }

void ADManager::ShowPrimaryBannerAd() {
    Primary().ShowBanner(bannerPlacement, PrimaryBannerShowOptions{[] {}, [] {}, [] {}});
}

void ADManager::LoadPrimaryBanner() {
    // The callbacks capture this weak pointer and not the manager itself. They need both tests:
    // lock fails once the shared storage is freed, and *p is null if the storage outlives the
    // manager.
    std::weak_ptr<ADManager*> self = self_;
    PrimaryBannerLoadOptions options;
    options.loadCallback = [self] {
        if (auto p = self.lock(); p && *p) (*p)->OnPrimaryBannerLoaded();
    };
    options.errorCallback = [self](const std::string& message) {
        if (auto p = self.lock(); p && *p) (*p)->OnPrimaryBannerError(message);
    };
    Primary().LoadBanner(bannerPlacement, std::move(options));
}

// If no interstitial is ready, the request ends here with nothing shown.
void ADManager::ShowFallbackInter() {
    if (!Fallback().IsInterstitialReady(interstitialAdUnitId)) return;
    Fallback().ShowInterstitial(interstitialAdUnitId, "", "");
}

void ADManager::LoadFallbackInterstitial() { Fallback().LoadInterstitial(interstitialAdUnitId); }

void ADManager::LoadFallbackRewarded() { Fallback().LoadRewardedAd(rewardedAdUnitId); }

// Creates the banner without showing it; that is left to ShowBanner or to a failed primary banner
// load. The zero alpha makes its white background transparent.
void ADManager::InitializeBannerAds() {
    Fallback().CreateBanner(bannerAdUnitId, BannerPosition::BottomLeft);
    Fallback().SetBannerBackgroundColor(bannerAdUnitId, AdColor{1.0f, 1.0f, 1.0f, 0.0f});
}

void ADManager::InitializeInterstitialAds() {
    auto& events = Fallback().interstitialEvents;
    interTokens_ = {
        events.loaded.Subscribe([this](const std::string&, const FallbackAdInfo&) { OnFallbackInterLoaded(); }),
        events.loadFailed.Subscribe([this](const std::string&, int) { OnFallbackInterLoadFailed(); }),
        events.displayFailed.Subscribe([this](const std::string&, int) { OnFallbackInterDisplayFailed(); }),
        events.displayed.Subscribe([this](const std::string&, const FallbackAdInfo&) { fullScreenShowing_ = true; }),
        events.hidden.Subscribe([this](const std::string&, const FallbackAdInfo&) { OnFallbackInterHidden(); }),
    };
    // Comes after the subscriptions, so even an answer given during the call reaches the handlers.
    LoadFallbackInterstitial();
}

void ADManager::InitializeRewardedAds() {
    auto& events = Fallback().rewardedEvents;
    rewardTokens_ = {
        events.loaded.Subscribe([this](const std::string&, const FallbackAdInfo&) { OnFallbackRewardLoaded(); }),
        events.loadFailed.Subscribe(
            [this](const std::string&, const FallbackErrorInfo&) { OnFallbackRewardLoadFailed(); }),
        events.displayFailed.Subscribe([this](const std::string&, const FallbackErrorInfo&, const FallbackAdInfo&) {
            OnFallbackRewardDisplayFailed();
        }),
        events.displayed.Subscribe([this](const std::string&, const FallbackAdInfo&) { fullScreenShowing_ = true; }),
        events.hidden.Subscribe([this](const std::string&, const FallbackAdInfo&) { OnFallbackRewardHidden(); }),
    };
    // Loaded last for the same reason as the interstitial: the handlers must already be listening.
    LoadFallbackRewarded();
}

void ADManager::Unsubscribe() {
    if (!fallback_) return;
    if (interTokens_.size() == 4) {
        auto& e = fallback_->interstitialEvents;
        e.loaded.Unsubscribe(interTokens_[0]);
        e.loadFailed.Unsubscribe(interTokens_[1]);
        e.displayFailed.Unsubscribe(interTokens_[2]);
        e.hidden.Unsubscribe(interTokens_[3]);
    }
    if (rewardTokens_.size() == 4) {
        auto& e = fallback_->rewardedEvents;
        e.loaded.Unsubscribe(rewardTokens_[0]);
        e.loadFailed.Unsubscribe(rewardTokens_[1]);
        e.displayFailed.Unsubscribe(rewardTokens_[2]);
        e.hidden.Unsubscribe(rewardTokens_[3]);
    }
    interTokens_.clear();
    rewardTokens_.clear();
}

// The counter goes up before the delay is worked out, so the first failure gives 1 << 1 = 2 s and
// the seventh, capped at exponent 6, still 64 s. Without the cap, a long time offline would shift
// past the width of int. The counter is a reference, so each kind of ad on each network backs off
// separately.
void ADManager::Retry(int& counter, void (ADManager::*load)()) {
    ++counter;
    const int exponent = std::min(6, counter);
    Invoke(load, static_cast<float>(1 << exponent));
}

void ADManager::OnInitializationComplete() { Debug::Log("Primary ads initialization complete."); }

void ADManager::OnInitializationFailed(PrimaryInitError error, const std::string& message) {
    Debug::Log(std::string("Primary ads initialization failed: ") + ToString(error) + " - " + message);
}

// A success starts the delays over: after three failures, with waits of 2, 4 and 8 s, the next
// failure waits 2 s again. A placement that matches neither name changes nothing.
void ADManager::OnPrimaryAdLoaded(const std::string& placementId) {
    if (placementId == interstitialPlacement) primaryInterRetries = 0;
    if (placementId == rewardedPlacement) primaryRewardRetries = 0;
}

void ADManager::OnPrimaryAdFailedToLoad(const std::string& placementId, PrimaryLoadError error,
                                        const std::string& message) {
    Debug::Log("Error loading Ad Unit: " + placementId + " - " + ToString(error) + " - " + message);
    if (placementId == interstitialPlacement) Retry(primaryInterRetries, &ADManager::LoadPrimaryInterAd);
    if (placementId == rewardedPlacement) Retry(primaryRewardRetries, &ADManager::LoadPrimaryRewardAd);
}

// Picks the substitute for an ad that did not show. A failed interstitial tries the fallback one.
// A failed rewarded ad tries the fallback rewarded ad and, if none is ready, the primary
// interstitial; should that fail too, this method runs again with the interstitial's placement and
// ends in ShowFallbackInter, so the chain cannot loop.
void ADManager::OnPrimaryShowFailure(const std::string& placementId, PrimaryShowError error,
                                     const std::string& message) {
    Debug::Log("Error showing Ad Unit " + placementId + ": " + ToString(error) + " - " + message);
    // A second request while one plays fails as already showing; the one on screen goes on.
    if (error != PrimaryShowError::AlreadyShowing) fullScreenShowing_ = false;
    if (placementId == interstitialPlacement) {
        ShowFallbackInter();
    } else if (placementId == rewardedPlacement) {
        if (Fallback().IsRewardedAdReady(rewardedAdUnitId)) {
            Fallback().ShowRewardedAd(rewardedAdUnitId, "", "");
        } else {
            ShowAd();
        }
    }
}

void ADManager::OnPrimaryShowStart(const std::string&) { fullScreenShowing_ = true; }
void ADManager::OnPrimaryShowClick(const std::string&) {}

void ADManager::OnPrimaryShowComplete(const std::string& placementId, ShowCompletion state) {
    fullScreenShowing_ = false;
    if (placementId == rewardedPlacement && state == ShowCompletion::Completed) {
        Debug::Log("Primary rewarded ad completed.");
        // The ad just played is used up, so the next one is requested at once.
        LoadPrimaryRewardAd();
    } else {
        LoadPrimaryInterAd();
    }
}

// The banner goes on screen as soon as it has loaded, without waiting for a ShowBanner request.
void ADManager::OnPrimaryBannerLoaded() {
    ShowPrimaryBannerAd();
    Debug::Log("Banner loaded");
}

// The fallback banner takes over immediately; unlike the full-screen ads, a failed banner load is
// not passed to Retry.
void ADManager::OnPrimaryBannerError(const std::string& message) {
    Debug::Log("Banner Error: " + message);
    Fallback().ShowBanner(bannerAdUnitId);
}

void ADManager::OnFallbackInterLoaded() { fallbackInterRetries = 0; }
void ADManager::OnFallbackInterLoadFailed() { Retry(fallbackInterRetries, &ADManager::LoadFallbackInterstitial); }
// Loads again at once and leaves the retry counter alone. The delays begin only if that load fails
// as well.
void ADManager::OnFallbackInterDisplayFailed() {
    fullScreenShowing_ = false;
    LoadFallbackInterstitial();
}
// Hidden marks the end of a displayed ad, so the flag drops and the next interstitial is
// requested.
void ADManager::OnFallbackInterHidden() {
    fullScreenShowing_ = false;
    LoadFallbackInterstitial();
}
void ADManager::OnFallbackRewardLoaded() { fallbackRewardRetries = 0; }
void ADManager::OnFallbackRewardLoadFailed() { Retry(fallbackRewardRetries, &ADManager::LoadFallbackRewarded); }
// Works as for the interstitial: no ad is on screen any more, and a new one is loaded without
// delay.
void ADManager::OnFallbackRewardDisplayFailed() {
    fullScreenShowing_ = false;
    LoadFallbackRewarded();
}
void ADManager::OnFallbackRewardHidden() {
    fullScreenShowing_ = false;
    LoadFallbackRewarded();
}

}  // namespace qh
