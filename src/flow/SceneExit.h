#pragma once
#include "platform/scene/Component.h"

namespace qh {

// The back key in its scene opens the extras screen.
class SceneExit : public Component {
public:
    void Update() override;
};

}  // namespace qh
