#pragma once
#include "platform/core/Math.h"

namespace qh {

// Scene-wide lighting: the ambient term and the distance fog. The building is dim, so the
// defaults are a low ambient and a dark blue-grey fog.
class RenderSettings {
public:
    static Vec3 ambientColor();
    static void SetAmbientColor(Vec3 color);
    static Vec3 fogColor();
    static void SetFogColor(Vec3 color);
    // Exponential-squared fog: visibility = exp(-(density × distance)²). 0 turns fog off.
    static float fogDensity();
    static void SetFogDensity(float density);
    static void ResetToDefaults();
};

}  // namespace qh
