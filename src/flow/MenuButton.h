#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace qh {

// A button that opens a named scene; holding the back key quits from its scene.
class MenuButton : public Component {
public:
    std::string sceneName;

    void Update() override;
    void ButtonClick();
};

}  // namespace qh
