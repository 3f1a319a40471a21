#pragma once
#include <memory>
#include <vector>

#include "platform/physics/CharacterBody.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "player/CurveControlledBob.h"
#include "player/FOVKick.h"
#include "player/LerpControlledBob.h"
#include "player/MouseLook.h"
#include "player/PlayerCommands.h"
#include "player/Ray.h"

namespace qh {

class AudioClip;
class AudioSource;
class Camera;
class DoorContrScript;
class HidingCam;
class LockControl;
class SoundContr;
class UIControls;

using ClipRef = std::shared_ptr<const AudioClip>;

// The player: a capsule moved by code, the camera on its first child, an audio source.
// Walks at 4.2 and runs at 7.0 while stamina lasts, jumps, falls, sticks to the ground,
// plays footsteps and bobs the camera; looks around (MouseLook); picks up, carries,
// drops, throws and eats items. Its buttons, bars and sliders belong to the in-game
// menus (UIControls on the object "Canvas"), whose buttons send it PlayerActions.
class FirstPersonController : public Component, public PlayerCommands {
public:
    static constexpr float kWalkSpeed = 4.2f;
    static constexpr float kRunSpeed = 7.0f;
    static constexpr float kPickRange = 2.8f;
    static constexpr float kDoorReach = 2.5f;
    static constexpr float kLockReach = 2.5f;
    static constexpr float kThrowPowerTop = 2.3f;
    static constexpr float kThrowPowerStep = 0.07f;

    // Grouped as a game's player move groups its own: what the scene tunes, what the
    // player carries from frame to frame, and what a frame leaves for others to read.
    // Each field keeps the name it is registered and dumped under.
    struct Tuning {
        GameObject* finalSequenceObject = nullptr;
        GameObject* activationObject = nullptr;
        GameObject* deactivationTarget = nullptr;
        Transform* holdPoint = nullptr;
        ClipRef dropSound;
        ClipRef caughtSound;
        ClipRef eatSound;
        ClipRef unlockSound;
        ClipRef doorSound;
        float fullStamina = 100.0f;
        float staminaRecoveryRate = 9.0f;
        float staminaDrainRate = 25.0f;
        bool m_IsWalking = true;
        float m_RunstepLenghten = 0.7f;
        float m_JumpSpeed = 6.0f;
        float m_StickToGroundForce = 10.0f;
        float m_GravityMultiplier = 2.0f;
        bool m_UseHeadBob = true;
        float m_StepInterval = 5.0f;
        std::vector<ClipRef> m_FootstepSounds;
        ClipRef m_JumpSound;
        ClipRef m_LandSound;
    };
    struct State {
        RoutineId throwPowerRoutine = 0;
        bool isChargingThrow = false;
        float throwPower = 1.0f;
        bool isHidden = false;
        bool objectActivated = false;
        bool objectDeactivated = false;
        bool hasActivationItem = false;
        bool hasDeactivationItem = false;
        bool hasLoot = false;
        bool pickListenerAdded = false;
        bool runButtonHeld = false;
        bool hasKey = false;
        bool lockListenerAdded = false;
        bool doorListenerAdded = false;
        bool levelWon = false;
        bool isCaught = false;
        bool isHoldingItem = false;
        float stamina = 100.0f;
        bool m_JumpRequested = false;
        float m_StepProgress = 0.0f;
        float m_NextStepAt = 0.0f;
        bool m_IsJumping = false;
        bool m_WasGrounded = false;
        int foodCount = 0;
        int levelNumber = 1;
        DoorContrScript* doorInView = nullptr;
        LockControl* lockInView = nullptr;
        ObjectRef targetItem;
        HidingCam* hidingPlace = nullptr;
        Vec2 m_MoveInput{0.0f};
        Vec3 m_MoveVector{0.0f};
    };
    struct Results {
        float currentSpeed = 3.0f;
        Vec3 aimScreenPoint{0.0f};
        Ray aimRay;
        RaycastHit aimHit;
        CollisionFlags m_LastCollisionFlags = None;
    };

    Tuning tuning;
    State state;
    Results results;

    // Found at start-up; the HUD's bars, sliders and buttons are read through `ui`.
    UIControls* ui = nullptr;
    SoundContr* soundController = nullptr;
    Camera* m_ViewCamera = nullptr;
    AudioSource* m_PlayerAudio = nullptr;
    CharacterBody* m_Body = nullptr;
    Vec3 m_CameraRestPosition{0.0f};
    MouseLook m_MouseLook;
    FOVKick m_FovKick;
    CurveControlledBob m_HeadBob;
    LerpControlledBob m_JumpBob;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The HUD's buttons arrive here; the in-game menus read the level and food count.
    void Perform(PlayerAction action) override;
    int LevelNumber() const override { return state.levelNumber; }
    int FoodCount() const override { return state.foodCount; }

    // Run button press and release.
    void RunButtonDown();
    void RunButtonUp();

    // Look and options.
    void CheckStartSettings();
    void ApplyStoredVolumes();
    void UpdateSensitOptions();

    // Items.
    void AimAtPickable();
    void PickUpItem();
    void DropButtonDown();
    void DropButtonUp();
    void DropItem();
    void EatFood();

    // World interactions and the end of the level.
    void AimAtDoor();
    void AimAtLock();
    void ControlDoor();
    void OpenLock();
    void Hide();
    void UnHide();
    void ActivateObject();
    void DisActivateObject();
    void WinGame();
    void GameOver();

private:
    static int ParseLevelNumber(int fallback);
    void AimAt();
    void UpdateStamina();
    void RotateView();
    void FollowHoldPoint();
    void GetInput();
    void ProgressStepCycle(float speed);
    void UpdateCameraPosition(float speed);
    void PlayFootStepAudio();
    void PlayJumpSound();
    void PlayLandingSound();
    Routine ThrowPowerMeter();
    Routine WinSequence();
    Routine GameOverSequence();
    Routine ActivationSequence();
    Routine FinalSequence();

    int doorLayerMask_ = 0;  // "DoorMainLayer" only
    int lockLayerMask_ = 0;  // "LockLayer" only
    // What the aim ray meets within the pick-up, door and padlock reaches, found by AimAt in
    // one walk of the world for the three.
    enum AimReach { kAimPick, kAimDoor, kAimLock, kAimReaches };
    RaycastHit aimHits_[kAimReaches];
    bool aimFound_[kAimReaches] = {};
};

}  // namespace qh
