#pragma once
#include "platform/scene/Component.h"

namespace qh {

// Holds a level still while a full-screen ad plays over it, as the ad networks ask: game
// time stops and the sound is muted, and both come back as they were when the ad ends,
// so the time scale a menu handler set before asking for the ad still holds afterwards.
// On the level's HUD only: the loading screen goes on filling its bar under an ad.
class LevelAdPause : public Component {
public:
    void Update() override;
    void OnDestroy() override;

private:
    void Hold();
    void Release();

    bool holding_ = false;
    float savedTimeScale_ = 1.0f;
    float savedVolume_ = 1.0f;
};

}  // namespace qh
