#pragma once
#include "platform/core/Math.h"

namespace qh {

class Transform;

// Turns the player object about the vertical axis (yaw) and the camera about its sideways
// axis (pitch) from the look axes (input::kLookHorizontal, kLookVertical). The swipe look area gives
// raw pixels, so under swipe control the input is divided by 20; the joystick-side input
// is taken as it is.
class MouseLook {
public:
    float XSensitivity = 2.0f;
    float YSensitivity = 2.0f;
    bool clampVerticalRotation = true;
    float MinimumX = -80.0f;
    float MaximumX = 80.0f;
    bool smooth = false;
    float smoothTime = 5.0f;
    Quat m_CharacterTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
    Quat m_CameraTargetRot{1.0f, 0.0f, 0.0f, 0.0f};

    void Init(const Transform& character, const Transform& camera);
    void LookRotation(Transform& character, Transform& camera);
    // Limits the pitch of q to MinimumX..MaximumX; the result is not normalised.
    Quat ClampRotationAroundXAxis(Quat q) const;

    static constexpr float kSwipeDivisor = 20.0f;
};

}  // namespace qh
