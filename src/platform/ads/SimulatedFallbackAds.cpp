/*
 * Plays out banner, interstitial and rewarded calls in memory, with outcomes taken from
 * behaviour_. A successful load puts the unit id in a ready set at once and queues its event; a
 * show takes the id out again and starts player_, which both full-screen formats share.
 * OnFrameStart delivers the queue and then advances the player, so unless it runs each frame no
 * queued event arrives and no ad makes progress.
 */
#include "platform/ads/SimulatedFallbackAds.h"

#include "platform/core/Time.h"

namespace qh {

SimulatedFallbackAds::SimulatedFallbackAds(Config::FallbackAds behaviour, AdCallLog* log)
    : log_(log), behaviour_(behaviour) {}

void SimulatedFallbackAds::SetSdkKey(const std::string& key) {
    Record("set_sdk_key", "(hidden)");  // a secret: never written out
    sdkKey_ = key;
}

void SimulatedFallbackAds::Initialize(const std::vector<std::string>& /*adUnitIds*/) {
    Record("initialize");
    initialized_ = true;
}

void SimulatedFallbackAds::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    Record("create_banner", adUnitId);
    // Indexing creates a new banner hidden. For a known id only the position changes; colour and
    // visibility stay.
    banners_[adUnitId].position = position;
}

void SimulatedFallbackAds::SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) {
    Record("set_banner_background_color", adUnitId);
    auto it = banners_.find(adUnitId);
    // An id that never went through CreateBanner is logged and otherwise ignored, as in ShowBanner
    // and HideBanner. Indexing here would create a banner instead.
    if (it != banners_.end()) it->second.background = color;
}

void SimulatedFallbackAds::ShowBanner(const std::string& adUnitId) {
    Record("show_banner", adUnitId);
    auto it = banners_.find(adUnitId);
    // A refused show sends no event and leaves the banner as it was, so one already visible stays
    // visible.
    if (it != banners_.end() && initialized_ && behaviour_.loadOk) it->second.visible = true;
}

void SimulatedFallbackAds::HideBanner(const std::string& adUnitId) {
    Record("hide_banner", adUnitId);
    auto it = banners_.find(adUnitId);
    if (it != banners_.end()) it->second.visible = false;
}

void SimulatedFallbackAds::LoadInterstitial(const std::string& adUnitId) {
    Record("load_interstitial", adUnitId);
    // Decided now rather than at delivery, so a later change to behaviour_ does not alter this
    // answer. Initialization is tested first: without it the code is -1 even when loadOk is false,
    // and 204 needs Initialize to have run.
    const int error = !initialized_ ? kNotInitialized : behaviour_.loadOk ? 0 : kNoFill;
    // Ready from this moment, ahead of the loaded event. As this is a set, loading an id twice
    // still allows one show.
    if (error == 0) readyInterstitials_.insert(adUnitId);
    queue_.Post(nullptr, [this, adUnitId, error] {
        if (error == 0)
            interstitialEvents.loaded(adUnitId, Info(adUnitId));
        else
            interstitialEvents.loadFailed(adUnitId, error);
    });
}

bool SimulatedFallbackAds::IsInterstitialReady(const std::string& adUnitId) const {
    return readyInterstitials_.count(adUnitId) > 0;
}

void SimulatedFallbackAds::ShowInterstitial(const std::string& adUnitId, const std::string& /*placement*/,
                                            const std::string& /*customData*/) {
    Record("show_interstitial", adUnitId);
    int error = 0;
    // The order of the tests decides what happens to the loaded ad. A show during another ad
    // leaves it ready, while one refused by showOk has already erased it and needs a new load.
    if (player_.playing())
        error = kAlreadyShowing;
    else if (!readyInterstitials_.erase(adUnitId))
        error = kNotReady;
    else if (!behaviour_.showOk)
        error = kShowFailed;
    if (error != 0) {
        queue_.Post(nullptr, [this, adUnitId, error] { interstitialEvents.displayFailed(adUnitId, error); });
        return;
    }
    queue_.Post(nullptr, [this, adUnitId] { interstitialEvents.displayed(adUnitId, Info(adUnitId)); });
    player_.Play(SimulatedAdPlayer::Kind::Interstitial, behaviour_.adSeconds,
                 [this, adUnitId](bool) { interstitialEvents.hidden(adUnitId, Info(adUnitId)); });
}

void SimulatedFallbackAds::LoadRewardedAd(const std::string& adUnitId) {
    Record("load_rewarded", adUnitId);
    const int error = !initialized_ ? kNotInitialized : behaviour_.loadOk ? 0 : kNoFill;
    // Kept apart from the interstitial set, so an id loaded in one format is not ready in the
    // other.
    if (error == 0) readyRewarded_.insert(adUnitId);
    queue_.Post(nullptr, [this, adUnitId, error] {
        if (error == 0)
            rewardedEvents.loaded(adUnitId, Info(adUnitId));
        else
            rewardedEvents.loadFailed(adUnitId, {error, error == kNoFill ? "no fill (simulated)" : "not initialized"});
    });
}

bool SimulatedFallbackAds::IsRewardedAdReady(const std::string& adUnitId) const {
    return readyRewarded_.count(adUnitId) > 0;
}

void SimulatedFallbackAds::ShowRewardedAd(const std::string& adUnitId, const std::string& /*placement*/,
                                          const std::string& /*customData*/) {
    Record("show_rewarded", adUnitId);
    FallbackErrorInfo error;
    if (player_.playing())
        error = {kAlreadyShowing, "an ad is already showing"};
    else if (!readyRewarded_.erase(adUnitId))
        error = {kNotReady, "the rewarded ad is not ready"};
    else if (!behaviour_.showOk)
        error = {kShowFailed, "the ad could not be shown (simulated)"};
    if (error.code != 0) {
        queue_.Post(nullptr,
                    [this, adUnitId, error] { rewardedEvents.displayFailed(adUnitId, error, Info(adUnitId)); });
        return;
    }
    queue_.Post(nullptr, [this, adUnitId] { rewardedEvents.displayed(adUnitId, Info(adUnitId)); });
    player_.Play(SimulatedAdPlayer::Kind::Rewarded, 2.0f * behaviour_.adSeconds, [this, adUnitId](bool watchedToEnd) {
        // The reward goes out before hidden, so a handler that settles the result on hidden
        // already knows it. An ad stopped early sends hidden alone.
        if (watchedToEnd) rewardedEvents.rewardReceived(adUnitId, Info(adUnitId));
        rewardedEvents.hidden(adUnitId, Info(adUnitId));
    });
}

void SimulatedFallbackAds::OnFrameStart() {
    // Queue before player, so a waiting displayed event goes out before the tick moves that ad
    // towards its end.
    queue_.DeliverAll();
    player_.Tick(Time::unscaledDeltaTime());
}

}  // namespace qh
