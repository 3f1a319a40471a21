#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace qh {

// A decorative object that drifts in a straight line, 0.05 units per physics step, in a
// horizontal direction drawn when it is created and taken along its own axes.
class Random_movement : public Component {
public:
    Vec3 direction{0.0f, 0.0f, 1.0f};  // horizontal unit vector, in the object's own axes

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace qh
