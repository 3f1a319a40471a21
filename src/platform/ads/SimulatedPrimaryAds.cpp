/*
 * Answers initialization, load, show and banner calls from behaviour_ and its own record of what
 * is loaded. Listener answers go through queue_ under the listener's address, and the listener of
 * the running ad is held in showListener_, so ForgetListener has to clear both. One placement at a
 * time can play on player_. OnFrameStart drives both the queue and the player.
 */
#include "platform/ads/SimulatedPrimaryAds.h"

#include <utility>

#include "platform/core/Time.h"

namespace qh {

SimulatedPrimaryAds::SimulatedPrimaryAds(Config::PrimaryAds behaviour, std::vector<std::string> rewardedPlacements,
                                         AdCallLog* log)
    : behaviour_(behaviour), log_(log), rewarded_(rewardedPlacements.begin(), rewardedPlacements.end()) {}

void SimulatedPrimaryAds::Initialize(const std::string& gameId, bool /*testMode*/, PrimaryInitListener* listener) {
    Record("initialize", gameId);
    initializeCalled_ = true;
    // Without a listener the call still counts as made, which Load and LoadBanner depend on.
    if (!listener) return;
    if (gameId.empty()) {
        queue_.Post(listener, [listener] {
            listener->OnInitializationFailed(PrimaryInitError::InvalidArgument, "no game id given");
        });
    } else if (behaviour_.initializeOk) {
        queue_.Post(listener, [listener] { listener->OnInitializationComplete(); });
    } else {
        queue_.Post(listener, [listener] {
            listener->OnInitializationFailed(PrimaryInitError::Internal, "initialization failed (simulated)");
        });
    }
}

void SimulatedPrimaryAds::Load(const std::string& placementId, PrimaryLoadListener* listener) {
    Record("load", placementId);
    // initializeOk is read again at each load, so switching it on after a failed start lets later
    // loads through without a second Initialize.
    const bool initialized = initializeCalled_ && behaviour_.initializeOk;
    PrimaryLoadError error = PrimaryLoadError::NoFill;
    std::string message;
    if (!initialized) {
        error = PrimaryLoadError::NotInitialized;
        message = "the ads are not initialized";
    } else if (!behaviour_.loadOk) {
        message = "no fill for placement " + placementId + " (simulated)";
    }
    // An empty message is the mark of success, here and in the queued answer, so each failure must
    // set a text. The NoFill that error starts with is not passed on when the load succeeds.
    if (message.empty()) loaded_.insert(placementId);
    if (!listener) return;
    queue_.Post(listener, [listener, placementId, error, message] {
        if (message.empty())
            listener->OnPrimaryAdLoaded(placementId);
        else
            listener->OnPrimaryAdFailedToLoad(placementId, error, message);
    });
}

void SimulatedPrimaryAds::Show(const std::string& placementId, PrimaryShowListener* listener) {
    Record("show", placementId);
    // The outer lambda may capture by reference because it runs before Show returns. The queued
    // one outlives the call and so holds copies.
    auto fail = [&](PrimaryShowError error, std::string message) {
        if (!listener) return;
        queue_.Post(listener, [listener, placementId, error, message = std::move(message)] {
            listener->OnPrimaryShowFailure(placementId, error, message);
        });
    };
    // Tested before the placement is touched, so a show during another ad leaves it loaded.
    if (player_.playing()) return fail(PrimaryShowError::AlreadyShowing, "an ad is already showing");
    if (!loaded_.count(placementId))
        return fail(PrimaryShowError::NotReady, "placement " + placementId + " is not ready");
    // Used up before showOk is tested: a show that fails there needs a new Load before the next
    // try.
    loaded_.erase(placementId);
    if (!behaviour_.showOk) return fail(PrimaryShowError::Internal, "the ad could not be shown (simulated)");

    const bool rewarded = rewarded_.count(placementId) > 0;
    showingPlacement_ = placementId;
    // Held in a member rather than captured by the player's callback, so that ForgetListener can
    // still detach it while the ad runs.
    showListener_ = listener;
    if (listener) queue_.Post(listener, [listener, placementId] { listener->OnPrimaryShowStart(placementId); });
    const auto kind = rewarded ? SimulatedAdPlayer::Kind::Rewarded : SimulatedAdPlayer::Kind::Interstitial;
    const float seconds = rewarded ? 2.0f * behaviour_.adSeconds : behaviour_.adSeconds;
    player_.Play(kind, seconds, [this, rewarded, placementId](bool watchedToEnd) {
        // An interstitial counts as completed when it is watched to the end. A rewarded ad also
        // needs rewardedCompleted, read as the ad ends: watched through with that flag off, it
        // reports Skipped.
        const bool completed = watchedToEnd && (!rewarded || behaviour_.rewardedCompleted);
        PrimaryShowListener* l = showListener_;
        // Cleared before the listener is called, so that nothing it sets up from inside the
        // callback is wiped afterwards.
        showListener_ = nullptr;
        showingPlacement_.clear();
        if (l) l->OnPrimaryShowComplete(placementId, completed ? ShowCompletion::Completed : ShowCompletion::Skipped);
    });
}

void SimulatedPrimaryAds::SetBannerPosition(BannerPosition position) {
    Record("banner_set_position", ToString(position));
    bannerPosition_ = position;
}

void SimulatedPrimaryAds::LoadBanner(const std::string& placementId, PrimaryBannerLoadOptions options) {
    Record("banner_load", placementId);
    bannerPlacement_ = placementId;
    const bool ok = initializeCalled_ && behaviour_.initializeOk && behaviour_.bannerOk;
    // Loaded at once, before loadCallback arrives. A failed load does not unload a banner loaded
    // earlier.
    if (ok) bannerLoaded_ = true;
    queue_.Post(nullptr, [ok, options = std::move(options)] {
        if (ok && options.loadCallback) options.loadCallback();
        if (!ok && options.errorCallback) options.errorCallback("the banner could not be loaded (simulated)");
    });
}

void SimulatedPrimaryAds::ShowBanner(const std::string& placementId, PrimaryBannerShowOptions options) {
    Record("banner_show", placementId);
    // Showing before a successful load does nothing and calls no callback.
    if (!bannerLoaded_) return;
    bannerVisible_ = true;
    // Kept for HideBanner, which needs the hide callback later. The options are moved from here
    // on, so the next line reads the member.
    bannerShow_ = std::move(options);
    if (bannerShow_.showCallback) queue_.Post(nullptr, bannerShow_.showCallback);
}

void SimulatedPrimaryAds::HideBanner(bool destroy) {
    Record("banner_hide", bannerPlacement_);  // the call names none: the banner is the loaded one
    // Must come before the flag is cleared: only a visible banner reports hiding, so a second hide
    // in a row posts nothing.
    if (bannerVisible_ && bannerShow_.hideCallback) queue_.Post(nullptr, bannerShow_.hideCallback);
    bannerVisible_ = false;
    // Without destroy the banner stays loaded and can be shown again with no new load.
    if (destroy) bannerLoaded_ = false;
}

void SimulatedPrimaryAds::ForgetListener(const void* listener) {
    queue_.Forget(listener);
    // The running ad plays on and ends without telling anyone. The match is by address, so the
    // pointer must be the one given to Show.
    if (showListener_ == listener) showListener_ = nullptr;
}

void SimulatedPrimaryAds::OnFrameStart() {
    queue_.DeliverAll();
    player_.Tick(Time::unscaledDeltaTime());
}

}  // namespace qh
