#pragma once

namespace qh {

class Camera;

// A widening of the view while sprinting. The player sets it up with its camera; the
// kick itself is switched off in this game, so only the resting view angle is kept.
class FOVKick {
public:
    void Setup(Camera& camera);
    Camera* camera() const { return camera_; }
    float originalFov() const { return originalFov_; }

private:
    Camera* camera_ = nullptr;
    float originalFov_ = 60.0f;
};

}  // namespace qh
