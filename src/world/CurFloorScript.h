#pragma once
#include "platform/scene/Component.h"

namespace qh {

// A trigger volume filling one storey: the player or the enemy walking into it is now on
// this floor, as the minimap shows. Leaving it changes nothing.
class CurFloorScript : public Component {
public:
    int floor = 1;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace qh
