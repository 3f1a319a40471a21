#pragma once
#include "platform/scene/Component.h"

namespace qh {

// Binds the player's held and clicked buttons of the level's HUD (run, drop, eat) to the
// player's handlers once the whole scene exists, whichever of the two was built first.
// Without a HUD it does nothing.
class PlayerButtons : public Component {
public:
    void Awake() override;
};

}  // namespace qh
