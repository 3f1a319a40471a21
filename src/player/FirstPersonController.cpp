/*
 * Prepares the player at level start and runs its work for each frame: aiming, stamina, looking
 * around, jump requests and landing. Start resolves the HUD, body, camera and audio that later
 * code uses through plain pointers. In Update a single ray query comes first, followed by the
 * checks for items, doors and padlocks. Actions from the HUD's buttons come in through Perform and
 * mostly act on the shared state.
 */
#include "player/FirstPersonController.h"

#include <charconv>
#include <string>

#include "flow/UIControls.h"
#include "input/InputNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/CrossPlatformInput.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "world/SoundContr.h"

namespace qh {

int FirstPersonController::ParseLevelNumber(int fallback) {
    const std::string& name = SceneManager::activeSceneName();
    int n = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name has to be a number: "12" gives 12, while "12b", "Menu" or a value too large
    // for int is logged and gives the fallback.
    if (ec != std::errc{} || end != name.data() + name.size()) {
        Debug::LogError("FirstPersonController: the scene name '" + name + "' is not a level number");
        return fallback;
    }
    return n;
}

void FirstPersonController::Start() {
    state.foodCount = 0;
    state.levelNumber = ParseLevelNumber(state.levelNumber);

    GameObject& canvas = Require(gameObject().world().Find("Canvas"), "no object named Canvas");
    // Set early because the rest of Start reaches the HUD through it. UpdateStamina uses the
    // stamina bar and slider without checks, relying on the Require calls here.
    ui = &Require(canvas.GetComponent<UIControls>(), "Canvas has no UIControls");
    Require(ui->throwPowerSlider, "UIControls.throwPowerSlider").SetMaxValue(kThrowPowerTop);

    soundController = GetComponentInChildren<SoundContr>(true);

    Require(ui->staminaBar, "UIControls.staminaBar").SetActive(false);
    CheckStartSettings();
    // The slider shows a fraction, since UpdateStamina sets it to stamina / fullStamina.
    Require(ui->staminaSlider, "UIControls.staminaSlider").SetMaxValue(1.0f);
    state.stamina = tuning.fullStamina;

    state.isCaught = state.objectActivated = state.objectDeactivated = false;
    state.hasActivationItem = state.hasDeactivationItem = state.hasLoot = false;
    if (tuning.activationObject) tuning.activationObject->SetActive(false);
    Require(ui->dropButton, "UIControls.dropButton").gameObject().SetActive(false);
    state.isHoldingItem = false;

    m_Body = &Require(GetComponent<CharacterBody>(), "the player has no CharacterBody");
    m_ViewCamera = &Require(Camera::main(gameObject().world()), "no main camera");
    m_CameraRestPosition = m_ViewCamera->transform().localPosition();

    m_FovKick.Setup(*m_ViewCamera);
    // Both helpers record the camera as it is now, so this has to run before bobbing or a view
    // change moves it.
    m_HeadBob.Setup(m_ViewCamera->transform(), tuning.m_StepInterval);

    state.m_IsJumping = false;
    state.m_StepProgress = 0.0f;
    state.m_NextStepAt = 0.0f;

    m_PlayerAudio = &Require(GetComponent<AudioSource>(), "the player has no AudioSource");
    m_MouseLook.Init(transform(), m_ViewCamera->transform());

    ApplyStoredVolumes();
    UpdateSensitOptions();

    doorLayerMask_ = Layers::GetMask({"DoorMainLayer"});
    lockLayerMask_ = Layers::GetMask({"LockLayer"});
}

void FirstPersonController::Update() {
    // Casts the ray for this frame, so it has to precede the three aim checks.
    AimAt();
    AimAtPickable();
    AimAtDoor();
    AimAtLock();
    UpdateStamina();
    RotateView();

    // A press shows for one frame only, so the request is held until other code clears it; plain
    // assignment would wipe it on the next frame.
    if (!state.m_JumpRequested) state.m_JumpRequested = CrossPlatformInput::GetButtonDown(input::kJump);

    const bool grounded = m_Body->isGrounded();
    // In the air last frame and on the ground now means a landing: the fall speed is dropped and
    // the jump is over.
    if (!state.m_WasGrounded && grounded) {
        StartRoutine(m_JumpBob.DoBobCycle());
        PlayLandingSound();
        state.m_MoveVector.y = 0.0f;
        state.m_IsJumping = false;
    }
    // Leaving the ground without a jump, as off a ledge, starts the fall with no vertical speed.
    if (!grounded && !state.m_IsJumping && state.m_WasGrounded) state.m_MoveVector.y = 0.0f;
    // Updated only after both checks, which compare it with the new value.
    state.m_WasGrounded = grounded;

    FollowHoldPoint();
}

void FirstPersonController::AimAt() {
    // The division is on integers, so the aim sits on a whole pixel: 1920x1080 gives (960, 540).
    results.aimScreenPoint =
        Vec3(static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2), 0.0f);
    const Vec2 p{results.aimScreenPoint.x, results.aimScreenPoint.y};
    results.aimRay.origin = m_ViewCamera->ScreenPointToOrigin(p);
    results.aimRay.direction = m_ViewCamera->ScreenPointToDirection(p);
    // The entries must keep the order of AimReach, which indexes aimHits_ and aimFound_.
    const RayReach reaches[kAimReaches] = {
        {kPickRange, kDefaultRaycastLayers}, {kDoorReach, doorLayerMask_}, {kLockReach, lockLayerMask_}};
    Physics::RaycastEach(results.aimRay.origin, results.aimRay.direction, reaches, aimHits_, aimFound_);
}

void FirstPersonController::UpdateStamina() {
    Slider& slider = *ui->staminaSlider;
    // Shows the value from before this frame's recovery and drain.
    slider.SetValue(state.stamina / tuning.fullStamina);
    state.stamina += Time::deltaTime() * tuning.staminaRecoveryRate;
    if (state.stamina <= 0.0f) state.stamina = 0.0f;
    // The bar is hidden only while stamina is full after recovery.
    if (state.stamina >= tuning.fullStamina) {
        state.stamina = tuning.fullStamina;
        ui->staminaBar->SetActive(false);
    } else {
        ui->staminaBar->SetActive(true);
    }
    // Recovery goes on while running, so the defaults lose 25 - 9 = 16 a second and empty a full
    // 100 in about 6 seconds. The drain follows the clamp, so stamina can end a frame slightly
    // below zero until the next call.
    if (state.runButtonHeld) state.stamina -= Time::deltaTime() * tuning.staminaDrainRate;
}

void FirstPersonController::RotateView() { m_MouseLook.LookRotation(transform(), m_ViewCamera->transform()); }

// The pick-up, door and padlock buttons reach their handler only while the aim has bound
// it (the matching listener flag), as a listener added and removed by the aim would.
void FirstPersonController::Perform(PlayerAction action) {
    switch (action) {
        case PlayerAction::RunButtonDown:
            return RunButtonDown();
        case PlayerAction::RunButtonUp:
            return RunButtonUp();
        case PlayerAction::PickUpItem:
            // Without the flag the press is dropped, not kept for later.
            if (state.pickListenerAdded) PickUpItem();
            return;
        case PlayerAction::DropButtonDown:
            return DropButtonDown();
        case PlayerAction::DropButtonUp:
            return DropButtonUp();
        case PlayerAction::EatFood:
            return EatFood();
        case PlayerAction::ControlDoor:
            if (state.doorListenerAdded) ControlDoor();
            return;
        case PlayerAction::OpenLock:
            if (state.lockListenerAdded) OpenLock();
            return;
        case PlayerAction::Hide:
            return Hide();
        case PlayerAction::UnHide:
            return UnHide();
        case PlayerAction::ActivateObject:
            return ActivateObject();
        case PlayerAction::DisActivateObject:
            return DisActivateObject();
        case PlayerAction::UpdateSensitOptions:
            return UpdateSensitOptions();
    }
}

// Only raises the flag; UpdateStamina drains stamina in each frame until RunButtonUp lowers it.
void FirstPersonController::RunButtonDown() { state.runButtonHeld = true; }
void FirstPersonController::RunButtonUp() { state.runButtonHeld = false; }

}  // namespace qh
