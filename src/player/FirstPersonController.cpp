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
    if (ec != std::errc{} || end != name.data() + name.size()) {
        Debug::LogError("FirstPersonController: the scene name '" + name + "' is not a level number");
        return fallback;
    }
    return n;
}

void FirstPersonController::Start() {
    foodCount = 0;
    levelNumber = ParseLevelNumber(levelNumber);

    GameObject& canvas = Require(gameObject().world().Find("Canvas"), "no object named Canvas");
    ui = &Require(canvas.GetComponent<UIControls>(), "Canvas has no UIControls");

    staminaSlider = ui->staminaSlider;
    staminaBar = ui->staminaBar;
    sensitivitySlider = ui->sensitivitySlider;
    soundVolumeSlider = ui->soundVolumeSlider;
    musicVolumeSlider = ui->musicVolumeSlider;
    throwPowerSlider = ui->throwPowerSlider;
    Require(throwPowerSlider, "UIControls.throwPowerSlider").SetMaxValue(kThrowPowerTop);

    soundController = GetComponentInChildren<SoundContr>(true);
    doorButton = Require(ui->doorButtonHolder, "UIControls.doorButtonHolder").GetComponent<Button>();

    Require(staminaBar, "UIControls.staminaBar").SetActive(false);
    CheckStartSettings();
    Require(staminaSlider, "UIControls.staminaSlider").SetMaxValue(1.0f);
    stamina = fullStamina;

    lockButton = Require(ui->lockButtonHolder, "UIControls.lockButtonHolder").GetComponent<Button>();
    levelNumber = ParseLevelNumber(levelNumber);

    isCaught = objectActivated = objectDeactivated = false;
    hasActivationItem = hasDeactivationItem = hasLoot = false;
    if (activationObject) activationObject->SetActive(false);
    Require(ui->dropButton, "UIControls.dropButton").gameObject().SetActive(false);
    isHoldingItem = false;

    m_Body = &Require(GetComponent<CharacterBody>(), "the player has no CharacterBody");
    m_ViewCamera = &Require(Camera::main(gameObject().world()), "no main camera");
    m_CameraRestPosition = m_ViewCamera->transform().localPosition();

    m_FovKick.Setup(*m_ViewCamera);
    m_HeadBob.Setup(m_ViewCamera->transform(), m_StepInterval);

    m_IsJumping = false;
    m_StepProgress = 0.0f;
    m_NextStepAt = 0.0f;

    m_PlayerAudio = &Require(GetComponent<AudioSource>(), "the player has no AudioSource");
    m_MouseLook.Init(transform(), m_ViewCamera->transform());

    ApplyStoredVolumes();
    UpdateSensitOptions();
}

void FirstPersonController::Update() {
    AimAt();
    AimAtPickable();
    AimAtDoor();
    AimAtLock();
    UpdateStamina();
    RotateView();

    if (!m_JumpRequested) m_JumpRequested = CrossPlatformInput::GetButtonDown(input::kJump);

    const bool grounded = m_Body->isGrounded();
    if (!m_WasGrounded && grounded) {
        StartRoutine(m_JumpBob.DoBobCycle());
        PlayLandingSound();
        m_MoveVector.y = 0.0f;
        m_IsJumping = false;
    }
    if (!grounded && !m_IsJumping && m_WasGrounded) m_MoveVector.y = 0.0f;
    m_WasGrounded = grounded;

    FollowHoldPoint();
}

void FirstPersonController::AimAt() {
    aimScreenPoint = Vec3(static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2), 0.0f);
    const Vec2 p{aimScreenPoint.x, aimScreenPoint.y};
    aimRay.origin = m_ViewCamera->ScreenPointToOrigin(p);
    aimRay.direction = m_ViewCamera->ScreenPointToDirection(p);
}

void FirstPersonController::UpdateStamina() {
    Slider& slider = *staminaSlider;
    slider.SetValue(stamina / fullStamina);
    stamina += Time::deltaTime() * staminaRecoveryRate;
    if (stamina <= 0.0f) stamina = 0.0f;
    if (stamina >= fullStamina) {
        stamina = fullStamina;
        staminaBar->SetActive(false);
    } else {
        staminaBar->SetActive(true);
    }
    if (runButtonHeld) stamina -= Time::deltaTime() * staminaDrainRate;
}

void FirstPersonController::RotateView() { m_MouseLook.LookRotation(transform(), m_ViewCamera->transform()); }

void FirstPersonController::RunButtonDown() { runButtonHeld = true; }
void FirstPersonController::RunButtonUp() { runButtonHeld = false; }

}  // namespace qh
