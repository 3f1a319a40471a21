#include "ads/AdManagerObject.h"

#include "ads/ADManager.h"
#include "platform/core/Config.h"
#include "platform/scene/World.h"

namespace qh {

GameObject* BuildAdManagerObject(World& world) {
    GameObject* object = world.CreateObject("ADManager");
    ADManager* manager = object->AddComponent<ADManager>();
    // A manager that removed itself is already gone; only a live one needs its id.
    if (manager == object->GetComponent<ADManager>()) {
        manager->gameId = Config::gameId();
        // Over the middle of the top edge: the thumbs' controls are at the bottom corners.
        manager->_bannerPosition = BannerPosition::TopCenter;
    }
    return object;
}

}  // namespace qh
