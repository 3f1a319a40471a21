#pragma once
#include "platform/scene/Component.h"

namespace qh {

class DoorContrScript;
class Rigidbody;

// A padlock hanging on its door, held by a kinematic body. Opening it unlocks the door,
// lets it fall off under physics and removes it 4.7 s later.
class LockControl : public Component {
public:
    static constexpr float kLifetimeAfterOpening = 4.7f;

    DoorContrScript* door = nullptr;  // on this object or above it, found at creation
    Rigidbody* body = nullptr;        // its own, found at creation

    void Awake() override;

    void OpenLock();
};

}  // namespace qh
