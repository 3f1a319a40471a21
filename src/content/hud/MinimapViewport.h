#pragma once
#include "platform/scene/Component.h"

namespace qh {

class Camera;
class UiRect;

// Keeps the minimap camera's viewport on its frame in the HUD, whatever the screen size.
class MinimapViewport : public Component {
public:
    Camera* camera = nullptr;
    UiRect* frame = nullptr;
    float inset = 4.0f;  // pixels of frame left around the picture

    void LateUpdate() override;
};

}  // namespace qh
