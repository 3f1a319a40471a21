/*
 * Turns look input into rotations of the body and the camera. Init must run first: LookRotation
 * adds each turn to the stored target rotations, not to the transforms, so without it the view
 * would jump to the default orientation. The pitch is clamped on the target before either
 * transform is written.
 */
#include "player/MouseLook.h"

#include "input/ControlTypeScript.h"
#include "input/InputNames.h"
#include "platform/core/Time.h"
#include "platform/input/CrossPlatformInput.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/Transform.h"

namespace qh {

void MouseLook::Init(const Transform& character, const Transform& camera) {
    m_CharacterTargetRot = character.localRotation();
    m_CameraTargetRot = camera.localRotation();
}

void MouseLook::LookRotation(Transform& character, Transform& camera) {
    float yaw, pitch;
    if (ControlTypeScript::activeControlType == ControlType::Swipe) {
        yaw = TouchControls::GetAxis(input::kLookHorizontal) * XSensitivity / kSwipeDivisor;
        pitch = TouchControls::GetAxis(input::kLookVertical) * YSensitivity / kSwipeDivisor;
    } else {
        yaw = CrossPlatformInput::GetAxis(input::kLookHorizontal) * XSensitivity;
        pitch = CrossPlatformInput::GetAxis(input::kLookVertical) * YSensitivity;
    }
    // A fast drag can ask for more than half a turn of pitch in one frame; the quaternion
    // would then wrap past the clamp and the view land upside down on the other side.
    pitch = Clamp(pitch, -89.0f, 89.0f);
    m_CharacterTargetRot = m_CharacterTargetRot * QuatFromEuler({0.0f, yaw, 0.0f});
    m_CameraTargetRot = m_CameraTargetRot * QuatFromEuler({-pitch, 0.0f, 0.0f});
    if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);

    if (smooth) {
        // With smoothTime 5 and a frame of 0.02 seconds, t is 0.1: each call covers a tenth of the
        // remaining turn.
        const float t = Clamp01(smoothTime * Time::deltaTime());
        character.SetLocalRotation(glm::slerp(character.localRotation(), m_CharacterTargetRot, t));
        camera.SetLocalRotation(glm::slerp(camera.localRotation(), m_CameraTargetRot, t));
    } else {
        character.SetLocalRotation(m_CharacterTargetRot);
        camera.SetLocalRotation(m_CameraTargetRot);
    }
}

Quat MouseLook::ClampRotationAroundXAxis(Quat q) const {
    // Dividing by w leaves the tangent of half the pitch in x. A pitch of 100 degrees gives 1.19,
    // is cut to 80 and written back as tan(40), about 0.84. w must not be 0, which means a half
    // turn; with the default limits, 80 plus one frame's 89 degrees stays below that.
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    float angleX = 2.0f * glm::degrees(std::atan(q.x));
    angleX = Clamp(angleX, MinimumX, MaximumX);
    q.x = std::tan(0.5f * glm::radians(angleX));
    return q;
}

}  // namespace qh
