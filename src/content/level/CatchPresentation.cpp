/*
 * Runs the catch view on a clock that restarts when it is enabled: the flash fades by that clock
 * while LateUpdate keeps the face before the main camera.
 */
#include "content/level/CatchPresentation.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"

namespace qh {
namespace {
constexpr float kFlashSeconds = 0.6f;
constexpr float kFlashAlpha = 0.85f, kVeilAlpha = 0.3f;
}  // namespace

void CatchPresentation::OnEnable() {
    shownFor_ = 0.0f;
    // Places the face and sets the flash at once, without waiting for the next update.
    LateUpdate();
}

void CatchPresentation::LateUpdate() {
    shownFor_ += Time::deltaTime();
    if (flash) {
        // Half way, at 0.3 seconds, the alpha is 0.575; from 0.6 on it stays at 0.3.
        const float t = std::min(1.0f, shownFor_ / kFlashSeconds);
        flash->color.a = kFlashAlpha + (kVeilAlpha - kFlashAlpha) * t;
    }
    Camera* eye = Camera::main(gameObject().world());
    if (!face || !eye) return;
    const Transform& view = eye->transform();
    // Facing the eye: the face's front (+z) looks back along the view.
    face->SetPositionAndRotation(view.position() + view.forward() * faceDistance,
                                 view.rotation() * AngleAxis(180.0f, kUp));
}

}  // namespace qh
