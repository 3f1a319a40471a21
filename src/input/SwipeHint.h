#pragma once
#include "platform/scene/Component.h"

namespace qh {

class GameObject;
class Joystick;

// Shows a faint hint of where the thumb moves the player in swipe mode, until the swipe
// area is first used in the level.
class SwipeHint : public Component {
public:
    Joystick* area = nullptr;
    GameObject* hint = nullptr;

    void Update() override;
};

}  // namespace qh
