/*
 * Runs the enemy as a set of flags shared by per-frame checks and timed routines. Each frame
 * handles footsteps, then patrol, then sight and chase; the routines raise isAlerted, isStunned
 * and isWaiting and clear them after a delay. A stun overrides chase and patrol, and a chase
 * overrides patrol. Pauses and stuns both end by starting a check that gets a stalled agent moving
 * again.
 */
#include "world/StickmanScript.h"

#include <algorithm>
#include <cmath>

#include "flow/SettingsKeys.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "player/FirstPersonController.h"
#include "world/SoundContr.h"

namespace qh {
namespace {

constexpr float kFootstepSpeed = 0.21f;  // slower than this the enemy makes no step sound
constexpr float kStandingSpeed = 0.1f;   // what the freeze check takes for standing still
constexpr float kDegreesPerRadian = 57.29578f;

// The player's flags the enemy reads, in one place.
bool Hidden(const FirstPersonController& p) { return p.state.isHidden; }
bool Won(const FirstPersonController& p) { return p.state.levelWon; }
bool Caught(const FirstPersonController& p) { return p.state.isCaught; }

}  // namespace

void StickmanScript::Start() {
    GameObject* playerObject = gameObject().world().FindWithTag("Player");
    GameObject& found = Require(playerObject, "StickmanScript: no object tagged \"Player\"");
    player = &Require(found.GetComponent<FirstPersonController>(), "StickmanScript.player");
    playerRoot = &found.transform();
    soundController = &Require(found.GetComponentInChildren<SoundContr>(), "StickmanScript.soundController");
    footstepSource = GetComponent<AudioSource>();
    Require(catchObject, "StickmanScript.catchObject").SetActive(false);
    agent = GetComponent<NavAgent>();
    animationController = GetComponent<Animator>();
    waypointIndex = 0;
    // Start overwrites a value set earlier for this field, as it does for waypointIndex.
    catchDistance = kCatchDistance;
}

void StickmanScript::Update() {
    UpdateFootsteps();
    // Patrol goes first, so in the frame a chase begins the chase's destination and speed are the
    // last ones set.
    UpdatePatrol();
    UpdateSightAndChase();
}

float StickmanScript::AgentSpeed() const { return glm::length(Require(agent, "StickmanScript.agent").velocity()); }

// A null entry in the list also comes back as null, so callers need only one test.
GameObject* StickmanScript::CurrentWaypoint() const {
    if (waypointIndex < 0 || waypointIndex >= static_cast<int>(waypoints.size())) return nullptr;
    return waypoints[static_cast<size_t>(waypointIndex)];
}

void StickmanScript::UpdateFootsteps() {
    AudioSource& source = Require(footstepSource, "StickmanScript.footstepSource");
    // Waiting for the clip to finish keeps steps from restarting every frame while the enemy
    // walks.
    if (AgentSpeed() > kFootstepSpeed && !source.isPlaying()) {
        source.clip = footstepClip;
        source.Play();
    }
}

void StickmanScript::UpdatePatrol() {
    if (isChasing || isStunned) return;
    if (waypoints.empty()) return;
    GameObject* waypoint = CurrentWaypoint();
    if (!waypoint) return;
    const Vec3 target = waypoint->transform().position();
    // The destination is renewed each frame, which also leads the enemy back to its route after a
    // chase.
    if (!isWaiting) {
        agent->SetDestination(target);
        animationController->SetFloat("WalkSpeed", AgentSpeed());
    }
    if (glm::distance(target, transform().position()) < kArrivalDistance && !isWaiting) {
        animationController->SetFloat("WalkSpeed", 0.0f);
        StartRoutine(WaitAtWaypoint());
    }
}

void StickmanScript::UpdateSightAndChase() {
    FirstPersonController& p = Require(player, "StickmanScript.player");
    const Vec3 own = transform().position();
    const Vec3 target = Require(playerRoot, "StickmanScript.playerRoot").position();
    const Vec3 d = target - own;
    const Vec3 f = transform().forward();
    const float n = std::sqrt(glm::dot(d, d) * glm::dot(f, f));
    // Clamping keeps rounding from pushing the cosine past 1, where acos gives NaN. A player
    // directly to the side is at 90 degrees and inside the limit; one straight behind is at 180
    // and outside it.
    const float angle = n < 1e-15f ? 0.0f : std::acos(std::clamp(glm::dot(d, f) / n, -1.0f, 1.0f)) * kDegreesPerRadian;

    // The ray starts one unit up but keeps the direction between the two positions, so it runs
    // parallel to the line joining them.
    const Vec3 origin = own + Vec3(0.0f, 1.0f, 0.0f);
    const Vec3 direction = glm::normalize(d);
    RaycastHit hit;
    // If either ray hits nothing within sightDistance, the frame ends here with flags, speed and
    // music unchanged. The second ray overwrites hit, so only what it strikes is tested below.
    if (!Physics::Raycast(origin, direction, hit, sightDistance, ~firstRayIgnoredLayers)) return;
    if (!Physics::Raycast(origin, direction, hit, sightDistance, ~secondRayIgnoredLayers)) return;

    // An alert is not renewed while it runs; a player still in sight when it ends starts a new
    // one.
    if (hit.gameObject == &playerRoot->gameObject() && angle < kSightAngle && !isStunned && !isAlerted && !Hidden(p)) {
        StartRoutine(Alert());
    } else if (!isAlerted && !isStunned) {
        agent->speed = kPatrolSpeed;
        isChasing = false;
        Require(soundController, "StickmanScript.soundController").PlayMusicSound();
    }
    // During an alert the chase needs no clear view: whatever the rays hit, the player's current
    // position is the target.
    if (!isAlerted || isStunned) return;

    // Hiding prevents the catch but does not end an alert already running.
    if (!Hidden(p) && glm::distance(own, target) < catchDistance) {
        // Slightly more than the 3.05 catch distance, so the agent need not press closer once it
        // has caught him.
        agent->stoppingDistance = kCaughtStoppingDistance;
        if (!Caught(p) && !Won(p)) {
            catchObject->SetActive(true);
            p.GameOver();
        }
    }

    isChasing = true;
    // Clearing the flag lets patrol set destinations again once the chase ends, even if a pause
    // was interrupted.
    isWaiting = false;
    agent->SetDestination(target);
    agent->speed = kChaseSpeed;
    animationController->SetFloat("WalkSpeed", AgentSpeed());
    if (!Won(p)) soundController->PlayCatchSound();
}

void StickmanScript::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Pick")) return;
    Rigidbody* body = other.attachedRigidbody();
    // Gravity is off on a held item, so carrying one into the enemy does not stun it.
    if (!body || !body->useGravity || isStunned) return;
    if (glm::length(body->velocity()) > kStunningSpeed) StartRoutine(Stun());
}

Routine StickmanScript::Alert() {
    if (Hidden(*player)) co_return;
    isAlerted = true;
    co_await WaitSeconds{kAlertSeconds};
    isAlerted = false;
}

Routine StickmanScript::Stun() {
    // The speed is not restored in this routine. UpdateSightAndChase sets it again after the stun
    // when both rays hit something; otherwise CheckFreeze does so for an enemy still standing.
    agent->speed = 0.0f;
    isStunned = true;
    animationController->SetBool("Dizzy", true);
    co_await WaitSeconds{Random::Range(7.0f, 10.0f)};
    animationController->SetBool("Dizzy", false);
    isStunned = false;
    StartRoutine(CheckFreeze());
}

Routine StickmanScript::WaitAtWaypoint() {
    isWaiting = true;
    // Each pause picks up the current volume setting for the footsteps.
    footstepSource->volume = Settings().GetFloat(keys::kVolume);
    co_await WaitSeconds{Random::Range(1.1f, 5.2f)};
    // The current index is not excluded, so the enemy may draw the same waypoint and pause there
    // again.
    waypointIndex = Random::Range(0, static_cast<int>(waypoints.size()));
    isWaiting = false;
    StartRoutine(CheckFreeze());
}

// With no waypoint there is nowhere to send it, so the check leaves it standing.
Routine StickmanScript::CheckFreeze() {
    co_await WaitSeconds{kFreezeCheckDelay};
    // An enemy already moving, on patrol or in a chase, is left alone.
    if (AgentSpeed() >= kStandingSpeed) co_return;
    GameObject* waypoint = CurrentWaypoint();
    if (!waypoint) co_return;
    Debug::Log("Check Freeze work Stay");
    agent->SetDestination(waypoint->transform().position());
    agent->speed = kPatrolSpeed;
    animationController->SetFloat("WalkSpeed", AgentSpeed());
}

}  // namespace qh
