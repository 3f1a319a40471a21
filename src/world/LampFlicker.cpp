/*
 * Dims a lamp by a hashed pattern: Awake stores the undimmed light and colour and derives a seed
 * from the position, then Update turns game time into a step number and scales both by that step's
 * level.
 */
#include "world/LampFlicker.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace qh {
namespace {

std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace

float LampFlicker::Level(std::uint32_t seed, std::int64_t step) {
    const std::uint32_t h = Mix(seed ^ Mix(static_cast<std::uint32_t>(step) * 0x9e3779b9U));
    const float roll = static_cast<float>(h & 0xffffU) / 65535.0f;
    // Mostly a nervous hum; about one step in eight the bulb nearly gives out.
    if (roll < 0.12f) return 0.08f + roll;
    // Uses other bits than roll does, so brightness is independent of the branch: 0 gives 0.78,
    // 255 gives 1.
    return 0.78f + 0.22f * static_cast<float>((h >> 16) & 0xffU) / 255.0f;
}

void LampFlicker::Awake() {
    light_ = gameObject().GetComponent<Light>();
    shade_ = gameObject().GetComponent<MeshRenderer>();
    // Update multiplies this stored value, never the already dimmed one, so dimming does not build
    // up.
    if (light_) steadyIntensity = light_->intensity;
    if (shade_) shadeColor_ = shade_->color;
    const Vec3 p = transform().position();
    // Positions count in tenths of a unit.
    seed_ = Mix(static_cast<std::uint32_t>(std::lround(p.x * 10.0f)) * 73856093U ^
                static_cast<std::uint32_t>(std::lround(p.y * 10.0f)) * 19349663U ^
                static_cast<std::uint32_t>(std::lround(p.z * 10.0f)) * 83492791U);
}

void LampFlicker::Update() {
    const auto step = static_cast<std::int64_t>(std::floor(Time::time() * stepsPerSecond));
    const float level = Level(seed_, step);
    if (light_) light_->intensity = steadyIntensity * level;
    // The shade keeps a quarter of its colour: level 0.08 still leaves 0.31.
    if (shade_) shade_->color = {Vec3(shadeColor_) * (0.25f + 0.75f * level), shadeColor_.a};
}

}  // namespace qh
