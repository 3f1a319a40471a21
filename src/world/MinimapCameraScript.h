#pragma once
#include "platform/scene/Component.h"

namespace qh {

// The minimap's camera: follows the player `height` above him, and while the enemy is on
// another floor shows at the enemy's marker ("EnemyArrow") whether it is above or below.
class MinimapCameraScript : public Component {
public:
    // Floors of the last floor triggers the player and the enemy entered; they outlive
    // scene loads, so a level starts with the numbers the previous one left.
    static inline int playerFloor = 1;
    static inline int enemyFloor = 1;

    Transform* playerPlacement = nullptr;
    GameObject* enemyArrow = nullptr;
    GameObject* enemyAboveIndicator = nullptr;
    GameObject* enemyBelowIndicator = nullptr;
    float height = 110.0f;

    void Start() override;
    void LateUpdate() override;

private:
    void ShowAtArrow(GameObject* indicator, bool shown);
};

}  // namespace qh
