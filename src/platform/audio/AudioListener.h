#pragma once
#include "platform/scene/Component.h"

namespace qh {

class AudioService;

// Where the game is heard from: put it on the active camera; the audio service places the
// device's listener at its transform every frame. With several enabled, the one enabled
// last is used.
class AudioListener : public Component {
public:
    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioService;
    AudioService* service_ = nullptr;
};

}  // namespace qh
