#pragma once
#include "platform/scene/Component.h"

namespace qh {

class UIControls;

// The phone's back key (the key named "escape") in a level: it closes the options, help or
// tasks window when one is open and otherwise opens the options window, which pauses. A
// player on a phone expects back to pause. Once the level is won or lost its window's own
// buttons decide, and back does nothing.
class LevelBackKey : public Component {
public:
    UIControls* ui = nullptr;

    void Update() override;
};

}  // namespace qh
