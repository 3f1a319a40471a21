/*
 * Makes the ad manager known to the registry and puts two simulated ad networks, their shared call
 * log and an overlay into the world. The pieces are built in the order they depend on each other:
 * the log, then the networks that write to it, then the overlay that works with both.
 */
#include "ads/ADManager.h"
#include "content/wiring/Wiring.h"
#include "platform/ads/AdCallLog.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/SimulatedFallbackAds.h"
#include "platform/ads/SimulatedPrimaryAds.h"
#include "platform/core/Config.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace qh {

void RegisterAdsTypes() {
    // The retry limits are separate for each network and each kind of ad, so tuning one leaves the
    // other three alone.
    Registry::Register<ADManager>("ADManager")
        .Field("gameId", &ADManager::gameId)
        .Field("fallbackInterRetries", &ADManager::fallbackInterRetries)
        .Field("fallbackRewardRetries", &ADManager::fallbackRewardRetries)
        .Field("primaryInterRetries", &ADManager::primaryInterRetries)
        .Field("primaryRewardRetries", &ADManager::primaryRewardRetries)
        .Handler("ShowSimpleAd", &ADManager::ShowSimpleAd)
        .Handler("ShowRewardedVideo", &ADManager::ShowRewardedVideo)
        .Handler("ShowBanner", &ADManager::ShowBanner)
        .Handler("HideBanner", &ADManager::HideBanner);
}

// The simulated networks behave as the configuration, loaded by the app before this, says,
// and write every call they get to the ad call log.
void InstallAdsServices(World& world, const RunOptions&) {
    auto* log = world.AddService(std::make_unique<AdCallLog>());
    // Each network is registered under its interface, which is the type to look it up by; the cast
    // recovers the concrete type that the overlay takes.
    auto* primary =
        static_cast<SimulatedPrimaryAds*>(world.AddService<PrimaryAdNetwork>(std::make_unique<SimulatedPrimaryAds>(
            Config::primaryAds(), std::vector<std::string>{ADManager::rewardedPlacement}, log)));
    auto* fallback = static_cast<SimulatedFallbackAds*>(
        world.AddService<FallbackAdNetwork>(std::make_unique<SimulatedFallbackAds>(Config::fallbackAds(), log)));
    world.AddService(std::make_unique<AdOverlay>(world, *primary, *fallback));
}

}  // namespace qh
