#pragma once
#include "platform/scene/Component.h"

namespace qh {

// The splash scene: opens the main menu once the process has run 180 frames.
class Logo : public Component {
public:
    void Start() override;

private:
    Routine Splash();
};

}  // namespace qh
