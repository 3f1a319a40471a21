/*
 * Puts together the player as a small tree of objects: the body at the root, the camera below it
 * with the hold point, and a separate object for the music. The sizes are measured from the feet,
 * which are the origin of the root. Once the tree stands, the controller is added to the root and
 * given the hold point and the sound clips it plays.
 */
#include "content/player/PlayerBuilder.h"

#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/physics/CharacterBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/World.h"
#include "player/FirstPersonController.h"
#include "world/SoundContr.h"

namespace qh {
namespace {
constexpr float kBodyRadius = 0.35f;
constexpr float kBodyHeight = 1.8f;
// Measured from the feet, and so kept below the body height of 1.8.
constexpr float kEyeHeight = 1.6f;
// Low and to the right of the view, where a carried bottle does not block the aim.
constexpr Vec3 kHoldPoint{0.3f, -0.25f, 0.8f};
}  // namespace

GameObject* BuildFirstPersonPlayer(World& world, Vec3 position, float yawDegrees) {
    const auto bank = SoundBank::Shared();

    GameObject* player = world.CreateObject("Player");
    player->tag = "Player";
    // Only the yaw is set, so the body starts upright.
    player->transform().SetPositionAndRotation(position, QuatFromEuler({0.0f, yawDegrees, 0.0f}));
    auto* body = player->AddComponent<CharacterBody>();
    body->radius = kBodyRadius;
    body->height = kBodyHeight;
    // Half the height up, at 0.9, so that the capsule reaches from 0 to 1.8 and the origin of the
    // object is at the feet.
    body->center = {0.0f, kBodyHeight * 0.5f, 0.0f};
    body->stepOffset = 0.35f;
    player->AddComponent<AudioSource>();

    // Created before the music object, because the camera has to be the first child.
    GameObject* eye = world.CreateObject("MainCamera", player);
    eye->tag = "MainCamera";
    eye->transform().SetLocalPosition({0.0f, kEyeHeight, 0.0f});
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 65.0f;
    eye->AddComponent<AudioListener>();
    // A faint lamp the player carries, so the nearest wall never goes black.
    auto* lamp = eye->AddComponent<Light>();
    lamp->color = {1.0f, 0.92f, 0.8f};
    lamp->intensity = 0.35f;
    lamp->range = 6.0f;

    GameObject* hold = world.CreateObject("HoldPoint", eye);
    // Relative to the eye, so a held item follows the view. Looking straight ahead, it hangs 1.6 -
    // 0.25 = 1.35 above the feet.
    hold->transform().SetLocalPosition(kHoldPoint);

    GameObject* music = world.CreateObject("SoundController", player);
    // The music has a source of its own, so its looping and its clips do not disturb the sounds of
    // the player's source.
    auto* musicSource = music->AddComponent<AudioSource>();
    musicSource->loop = true;
    auto* sound = music->AddComponent<SoundContr>();
    sound->musicClip = bank->Get("musicCalm");
    sound->catchClip = bank->Get("musicChase");

    auto* fpc = player->AddComponent<FirstPersonController>();
    fpc->tuning.holdPoint = &hold->transform();
    // Loads footstep1 to footstep4; a further variant needs both its sound and a higher limit
    // here.
    for (int i = 1; i <= 4; ++i) fpc->tuning.m_FootstepSounds.push_back(bank->Get("footstep" + std::to_string(i)));
    fpc->tuning.m_JumpSound = bank->Get("jump");
    fpc->tuning.m_LandSound = bank->Get("land");
    fpc->tuning.dropSound = bank->Get("drop");
    fpc->tuning.eatSound = bank->Get("eat");
    fpc->tuning.caughtSound = bank->Get("caught");
    fpc->tuning.unlockSound = bank->Get("unlock");
    fpc->tuning.doorSound = bank->Get("door");
    return player;
}

}  // namespace qh
