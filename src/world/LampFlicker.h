#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace qh {

class Light;
class MeshRenderer;

// A failing bulb: the lamp's light and its glowing shade stutter, now and then dropping
// almost to dark for a moment. The pattern follows game time and the lamp's place, so
// two flickering lamps never beat together and a replay flickers the same.
class LampFlicker : public Component {
public:
    float steadyIntensity = 0.9f;  // what the light gives when the bulb holds
    float stepsPerSecond = 14.0f;  // how often the bulb changes its mind

    void Awake() override;
    void Update() override;

    // The share of the steady light (0 … 1) at a step of the pattern of a lamp.
    static float Level(std::uint32_t seed, std::int64_t step);

private:
    Light* light_ = nullptr;
    MeshRenderer* shade_ = nullptr;
    Vec4 shadeColor_{1.0f};
    std::uint32_t seed_ = 0;
};

}  // namespace qh
