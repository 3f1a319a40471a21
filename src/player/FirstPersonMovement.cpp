/*
 * Moves the player's body once per fixed step and derives step sounds and camera bob from the
 * result. FixedUpdate reads the input, bends the direction along the ground, sets the horizontal
 * speed, adds jump or gravity, and hands the displacement to the body. ProgressStepCycle and
 * UpdateCameraPosition come after the move because they use the body's velocity. m_MoveVector
 * lives across steps: x and z are rewritten each time, while y carries the fall speed.
 */
#include <cfloat>

#include "input/InputNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/CrossPlatformInput.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/FirstPersonController.h"

namespace qh {
namespace {
// A body resting on the ground still reports a few micrometres per second from the
// contact solver; below this it counts as standing still.
constexpr float kStillSpeed = 0.01f;

bool Moves(Vec3 velocity) { return glm::dot(velocity, velocity) > kStillSpeed * kStillSpeed; }

// Very short vectors give zero instead of a division by almost nothing, so standing still cannot
// put NaN into the movement.
Vec3 NormalizedOrZero(Vec3 v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0.0f);
}
}  // namespace

void FirstPersonController::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    if (state.isCaught) {
        // Input is no longer read once the player is caught. The old m_MoveInput remains, but a
        // speed of 0 cancels it; gravity still acts.
        results.currentSpeed = 0.0f;
    } else {
        // Stamina of exactly 0 still allows running. Below 0 the held button gives walking speed,
        // though GetInput keeps pushing forward.
        results.currentSpeed = state.runButtonHeld && state.stamina >= 0.0f ? kRunSpeed : kWalkSpeed;
        GetInput();
    }

    const Transform& t = transform();
    Vec3 desired = t.forward() * state.m_MoveInput.y + t.right() * state.m_MoveInput.x;

    // The ground's slope under the capsule, so walking follows ramps and stairs.
    RaycastHit ground;
    Vec3 normal{0.0f};
    const Vec3 centre = t.TransformPoint(m_Body->center);
    if (Physics::SphereCast(centre, m_Body->radius, -kUp, ground, m_Body->height * 0.5f, kAllLayers))
        normal = ground.normal;
    // Takes out the part of the direction that points into or off the ground. If the cast misses,
    // normal is zero and the direction stays flat. On a 45 degree ramp, walking straight up or
    // down leaves a horizontal share of about 0.707 after normalising, so the body covers less
    // ground per second.
    if (glm::dot(normal, normal) >= FLT_MIN) desired -= normal * glm::dot(desired, normal);
    desired = NormalizedOrZero(desired);

    state.m_MoveVector.x = desired.x * results.currentSpeed;
    state.m_MoveVector.z = desired.z * results.currentSpeed;

    if (m_Body->isGrounded()) {
        // A small constant push down keeps the body on the ground and replaces the fall speed
        // gathered in the air. A requested jump then overwrites it.
        state.m_MoveVector.y = -tuning.m_StickToGroundForce;
        if (state.m_JumpRequested) {
            state.m_MoveVector.y = tuning.m_JumpSpeed;
            PlayJumpSound();
            state.m_JumpRequested = false;
            state.m_IsJumping = true;
        }
    } else {
        state.m_MoveVector += Physics::gravity() * tuning.m_GravityMultiplier * dt;
    }

    results.m_LastCollisionFlags = m_Body->Move(state.m_MoveVector * dt);

    ProgressStepCycle(results.currentSpeed);
    UpdateCameraPosition(results.currentSpeed);
}

void FirstPersonController::GetInput() {
    const float horizontal = CrossPlatformInput::GetAxis(input::kHorizontal);
    const float forward = state.runButtonHeld ? 1.0f : CrossPlatformInput::GetAxis(input::kVertical);
    state.m_MoveInput = Vec2(horizontal, forward);
    // Limits diagonals: (1, 1) has length 1.414 and becomes about (0.707, 0.707). Shorter input
    // passes unchanged, but FixedUpdate normalises the direction later, so a half tilt does not
    // mean half speed.
    if (glm::dot(state.m_MoveInput, state.m_MoveInput) > 1.0f) {
        const float len = glm::length(state.m_MoveInput);
        state.m_MoveInput = len > 1e-5f ? state.m_MoveInput / len : Vec2(0.0f);
    }
}

void FirstPersonController::ProgressStepCycle(float speed) {
    const float factor = tuning.m_IsWalking ? 1.0f : tuning.m_RunstepLenghten;
    const Vec3 v = m_Body->velocity();
    if (Moves(v) && (state.m_MoveInput.x != 0.0f || state.m_MoveInput.y != 0.0f))
        state.m_StepProgress += (glm::length(v) + speed * factor) * Time::fixedDeltaTime();
    if (state.m_StepProgress <= state.m_NextStepAt) return;
    state.m_NextStepAt = state.m_StepProgress + tuning.m_StepInterval;
    PlayFootStepAudio();
}

void FirstPersonController::PlayFootStepAudio() {
    if (!m_Body->isGrounded()) return;
    const int count = static_cast<int>(tuning.m_FootstepSounds.size());
    if (count < 2) return;  // the swap below needs a second clip to pick from
    // Slot 0 holds the clip played last and is left out of the draw. The swap below moves the new
    // clip there, so no slot is heard twice in a row.
    const int n = Random::Range(1, count);
    m_PlayerAudio->clip = tuning.m_FootstepSounds[n];
    m_PlayerAudio->PlayOneShot(m_PlayerAudio->clip);
    tuning.m_FootstepSounds[n] = tuning.m_FootstepSounds[0];
    tuning.m_FootstepSounds[0] = m_PlayerAudio->clip;
}

void FirstPersonController::PlayJumpSound() {
    m_PlayerAudio->clip = tuning.m_JumpSound;
    m_PlayerAudio->Play();
}

void FirstPersonController::PlayLandingSound() {
    m_PlayerAudio->clip = tuning.m_LandSound;
    m_PlayerAudio->Play();
    // Pushes the next footstep back so that it does not sound on top of the landing.
    state.m_NextStepAt = state.m_StepProgress + 0.5f;
}

void FirstPersonController::UpdateCameraPosition(float speed) {
    if (!tuning.m_UseHeadBob) return;
    Transform& cam = m_ViewCamera->transform();
    const Vec3 v = m_Body->velocity();
    if (Moves(v) && m_Body->isGrounded()) {
        const float factor = tuning.m_IsWalking ? 1.0f : tuning.m_RunstepLenghten;
        Vec3 p = m_HeadBob.DoHeadBob(glm::length(v) + speed * factor);
        p.y -= m_JumpBob.offset();
        cam.SetLocalPosition(p);
    } else {
        Vec3 p = cam.localPosition();
        // Height is taken from the rest position, not from the current one; otherwise the landing
        // dip would be subtracted again on every step.
        p.y = m_CameraRestPosition.y - m_JumpBob.offset();
        cam.SetLocalPosition(p);
    }
}

void FirstPersonController::OnControllerColliderHit(const ControllerColliderHit& hit) {
    // Contacts arrive once the move is done, so the body's flags are those of this move.
    if (m_Body->collisionFlags() == Below) return;
    Rigidbody* body = hit.rigidbody;
    // Kinematic bodies do not react to forces, so they are skipped along with colliders that have
    // no body.
    if (!body || body->isKinematic) return;
    body->AddForceAtPosition(m_Body->velocity() * 0.1f, hit.point);
}

}  // namespace qh
