#pragma once
#include "platform/scene/Component.h"

namespace qh {

class Animator;

// A door that opens and closes through its animation controller's bool "OpenDoor", and
// says whether the player may operate it. Open/closed and locked/unlocked are independent:
// the enemy opens locked doors too.
class DoorContrScript : public Component {
public:
    bool isOpen = false;
    bool isUnlocked = true;                   // the scene clears it on a door that a padlock holds
    Animator* animationController = nullptr;  // the door's own, found at creation

    void Awake() override;

    void OpenDoor();
    void CloseDoor();
};

}  // namespace qh
