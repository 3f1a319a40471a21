#pragma once
#include "platform/scene/Component.h"

namespace qh {

// The main menu's controller. For now it runs the start-up of the menu (time scale back
// to 1, first-run settings) and starts levels; the menu's windows come with the menu scene.
class MenuScript : public Component {
public:
    static int selectedLevel;  // the level the loading screen opens next; lives for the process

    void Start() override;
    void LoadLevel(int level);
    void QuitGame();
};

}  // namespace qh
