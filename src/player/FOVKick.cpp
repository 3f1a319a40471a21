/*
 * Remembers the camera and its view angle at set-up.
 */
#include "player/FOVKick.h"

#include "platform/render/Camera.h"

namespace qh {

void FOVKick::Setup(Camera& camera) {
    camera_ = &camera;
    originalFov_ = camera.fieldOfView;
}

}  // namespace qh
