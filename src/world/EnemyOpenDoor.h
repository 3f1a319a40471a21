#pragma once
#include "platform/scene/Component.h"

namespace qh {

class DoorContrScript;

// The volume around a door that opens it when the enemy walks in and closes it when the
// enemy walks out, locked or not. The door sits below the volume's object.
class EnemyOpenDoor : public Component {
public:
    DoorContrScript* door = nullptr;  // on this object or below it, found at creation

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace qh
