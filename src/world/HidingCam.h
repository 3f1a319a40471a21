#pragma once
#include "platform/scene/Component.h"

namespace qh {

// A hiding place's own view: its first child holds a camera that replaces the main view
// while the player hides there.
class HidingCam : public Component {
public:
    GameObject* hideCamera = nullptr;  // child 0, found at creation and hidden then

    void Awake() override;

    void ActivateHideCamera();
    void DisActivateHideCamera();
};

}  // namespace qh
