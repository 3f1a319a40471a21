#pragma once
#include <cstdint>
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
    // Never moves once enabled (a ceiling lamp): its light on static surfaces is worked out
    // once, and again only when its colour or intensity changes.
    bool isStatic = false;

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled lights of every world, in the order they were enabled.
    static const std::vector<Light*>& enabledLights();
    // Grows whenever a static light is enabled, disabled or destroyed.
    static std::uint64_t staticVersion();
};

}  // namespace qh
