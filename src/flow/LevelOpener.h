#pragma once
#include "platform/scene/Component.h"

namespace qh {

// Stands in for the loading screen until it exists: opens the selected level after a second.
class LevelOpener : public Component {
public:
    void Start() override;
    void OpenSelectedLevel();
};

}  // namespace qh
