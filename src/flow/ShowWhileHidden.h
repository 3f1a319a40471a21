#pragma once
#include "platform/scene/Component.h"

namespace qh {

class GameObject;

// Keeps `content` shown exactly while `cover` is hidden: the level selection lies under the
// main menu's front panel and appears when the panel is hidden. Showing it anew lets its
// texts take up a language chosen meanwhile.
class ShowWhileHidden : public Component {
public:
    GameObject* cover = nullptr;
    GameObject* content = nullptr;

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace qh
