#pragma once
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace qh {

class Animator;
class AudioClip;
class AudioSource;
class FirstPersonController;
class NavAgent;
class SoundContr;

// The level's enemy: walks its waypoints on the navmesh and pauses at each, looks for the
// player with an angle test and two sight rays, is alerted for 13.5 s by a player in sight
// who is not hidden, chases him at speed 5 and catches him closer than 3.05. A thrown item
// faster than 2.8 m/s stuns it for 7–10 s. Eight seconds after each pause or stun it sends
// itself back to its waypoint if it stands still.
class StickmanScript : public Component {
public:
    static constexpr float kCatchDistance = 3.05f;
    static constexpr float kCaughtStoppingDistance = 3.2f;
    static constexpr float kChaseSpeed = 5.0f;
    static constexpr float kPatrolSpeed = 2.0f;
    static constexpr float kStunningSpeed = 2.8f;
    static constexpr float kSightAngle = 161.0f;  // degrees; this far off its forward it sees nothing
    static constexpr float kArrivalDistance = 0.51f;
    static constexpr float kAlertSeconds = 13.5f;
    static constexpr float kFreezeCheckDelay = 8.0f;

    std::vector<GameObject*> waypoints;
    int waypointIndex = 0;
    bool isChasing = false;
    bool isWaiting = false;
    bool isStunned = false;
    bool isAlerted = false;
    GameObject* catchObject = nullptr;
    float sightDistance = 30.0f;
    float catchDistance = kCatchDistance;
    AudioSource* footstepSource = nullptr;
    int firstRayIgnoredLayers = 0;
    int secondRayIgnoredLayers = 0;
    SoundContr* soundController = nullptr;
    NavAgent* agent = nullptr;
    Transform* playerRoot = nullptr;
    Animator* animationController = nullptr;
    FirstPersonController* player = nullptr;
    std::shared_ptr<const AudioClip> footstepClip;

    void Start() override;
    void Update() override;
    // The stun check: a thrown item entering the enemy's trigger volume.
    void OnTriggerEnter(Collider& other) override;

private:
    void UpdateFootsteps();
    void UpdatePatrol();
    void UpdateSightAndChase();
    // The waypoint at waypointIndex, or null when the list has none there.
    GameObject* CurrentWaypoint() const;
    float AgentSpeed() const;

    Routine Alert();
    Routine Stun();
    Routine WaitAtWaypoint();
    Routine CheckFreeze();
};

}  // namespace qh
