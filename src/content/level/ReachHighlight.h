#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace qh {

class FirstPersonController;
class MeshRenderer;

// Brightens the loose item the player could take now (the one the aim has found while the
// take button shows), and gives it back its own colour as soon as it is out of reach, held
// or gone. It only reads the player's aim; the rules of taking stay with the player.
class ReachHighlight : public Component {
public:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    // The colour an item in reach is drawn in.
    static Vec4 Brightened(Vec4 color);

private:
    void Restore();

    FirstPersonController* player_ = nullptr;
    ObjectRef lit_;  // an item can be destroyed while it is lit
    MeshRenderer* litRenderer_ = nullptr;
    Vec4 ownColor_{1.0f};
};

}  // namespace qh
