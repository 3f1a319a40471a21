#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace qh {

// A point light at its object's position; its reach fades to nothing at `range` metres.
class Light : public Component {
public:
    Vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled lights of every world, in the order they were enabled.
    static const std::vector<Light*>& enabledLights();
};

}  // namespace qh
