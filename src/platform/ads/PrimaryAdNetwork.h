#pragma once
#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/PrimaryAdListeners.h"
#include "platform/scene/Service.h"

namespace qh {

struct PrimaryBannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

struct PrimaryBannerShowOptions {
    std::function<void()> clickCallback;
    std::function<void()> hideCallback;
    std::function<void()> showCallback;
};

// The primary ad network: interstitial and rewarded ads by placement id, and one banner.
// Installed as a world service; found with world.GetService<PrimaryAdNetwork>().
class PrimaryAdNetwork : public Service {
public:
    virtual void Initialize(const std::string& gameId, bool testMode, PrimaryInitListener* listener) = 0;
    virtual void Load(const std::string& placementId, PrimaryLoadListener* listener) = 0;
    virtual void Show(const std::string& placementId, PrimaryShowListener* listener) = 0;

    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void LoadBanner(const std::string& placementId, PrimaryBannerLoadOptions options) = 0;
    virtual void ShowBanner(const std::string& placementId, PrimaryBannerShowOptions options) = 0;
    // Hides the banner; it stays loaded unless destroy is set.
    virtual void HideBanner(bool destroy) = 0;
    virtual bool isBannerLoaded() const = 0;

    // Notifications not yet delivered to this listener are dropped; call before it dies.
    virtual void ForgetListener(const void* listener) = 0;
};

}  // namespace qh
