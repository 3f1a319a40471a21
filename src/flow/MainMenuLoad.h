#pragma once
#include "platform/scene/Component.h"

namespace qh {

// Opens the main menu 2.8 s after it is created.
class MainMenuLoad : public Component {
public:
    void Start() override;
    void LoadMainMenuScene();
};

}  // namespace qh
