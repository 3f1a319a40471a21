#include <filesystem>

#include "ads/ADManager.h"
#include "content/wiring/Wiring.h"
#include "platform/ads/SimulatedFallbackAds.h"
#include "platform/ads/SimulatedPrimaryAds.h"
#include "platform/core/Config.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace qh {

void RegisterAdsTypes() {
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

// The configuration is read here, before any scene is built, since the ad networks and
// the menus take their settings from it.
void InstallAdsServices(World& world, const RunOptions& options) {
    std::string path = options.configPath;
    if (path.empty() && !options.dataDir.empty()) path = (std::filesystem::path(options.dataDir) / "config.toml").string();
    if (!path.empty()) Config::Load(path);
    world.AddService<PrimaryAdNetwork>(
        std::make_unique<SimulatedPrimaryAds>(Config::primaryAds(), std::vector<std::string>{ADManager::rewardedPlacement}));
    world.AddService<FallbackAdNetwork>(std::make_unique<SimulatedFallbackAds>(Config::fallbackAds()));
}

}  // namespace qh
