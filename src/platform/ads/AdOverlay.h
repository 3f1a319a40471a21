#pragma once
#include "platform/ads/AdTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Service.h"

namespace qh {

class Button;
class Image;
class SimulatedAdPlayer;
class SimulatedFallbackAds;
class SimulatedPrimaryAds;
class Text;
class UiRect;
class World;

// What the simulated networks put on screen: the full-screen "Advertisement" panel with
// its countdown and close (or skip) button while an ad plays, and each network's banner
// strip at its position. The overlay's canvas is above every other, so a playing ad
// takes every touch. It survives scene loads, as the networks' views do.
class AdOverlay : public Service {
public:
    static constexpr int kSortOrder = 10000;

    AdOverlay(World& world, SimulatedPrimaryAds& primary, SimulatedFallbackAds& fallback);

    void OnAfterUpdate(float dt) override;

private:
    struct Strip {
        ObjectRef object;
        Image* background = nullptr;
        UiRect* rect = nullptr;
    };
    void Build();
    Strip BuildStrip(GameObject& parent, const char* name);
    void ShowStrip(Strip& strip, bool visible, BannerPosition position, AdColor background);
    SimulatedAdPlayer* Playing() const;

    World& world_;
    SimulatedPrimaryAds& primary_;
    SimulatedFallbackAds& fallback_;
    ObjectRef root_;
    ObjectRef panel_;
    Text* countdown_ = nullptr;
    Text* closeLabel_ = nullptr;
    Strip primaryBanner_, fallbackBanner_;
    int shownSeconds_ = -1;
};

}  // namespace qh
