/*
 * Scales the object from its creation-time size on each frame, following game time.
 */
#include "world/Glint.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace qh {

void Glint::Awake() { fullScale_ = transform().localScale(); }

void Glint::Update() {
    const float t = static_cast<float>(std::fmod(Time::time(), static_cast<double>(period)));
    // Half a sine wave: with the defaults, t = 0.175 gives full size, and from 0.35 to 2.2 the
    // scale is zero.
    const float s = t < flash ? std::sin(t / flash * 3.14159265f) : 0.0f;
    transform().SetLocalScale(fullScale_ * s);
}

}  // namespace qh
