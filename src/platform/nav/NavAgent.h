#pragma once
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace qh {

class NavService;

// Walks its object over the navmesh towards a destination, steered by the scene's crowd.
// The transform is moved after every Update; nothing moves while the time scale is 0.
// Its colliders are made kinematic, and a solid capsule is added when it has none, so that
// door and floor triggers see it. A transform moved by code carries the agent along.
class NavAgent : public Component {
public:
    float speed = 3.5f;           // m/s
    float acceleration = 8.0f;    // m/s²
    float angularSpeed = 120.0f;  // deg/s the object turns to face its motion
    float stoppingDistance = 0.0f;
    float radius = 0.35f;
    float height = 1.8f;

    // False (and the old destination kept) when target is off the navmesh or cannot be
    // reached from where the agent stands.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    // Zero once it has arrived within stoppingDistance, while stopped, and off the mesh.
    Vec3 velocity() const;
    // Along the path; 0 without one.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    bool isStopped() const { return stopped_; }
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    void Stop();    // halts where it stands and keeps its destination
    void Resume();  // walks on towards the destination
    void ResetPath();
    // Places the agent on the navmesh at once, dropping its path; false when position is off it.
    bool Warp(Vec3 position);

    ~NavAgent() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavService;
    void EnsureCollider();
    bool Place(Vec3 position);
    void OnPlaced(Vec3 position);
    void BeforeCrowdUpdate();
    void CheckArrival();
    void AfterCrowdUpdate(float dt);
    void RequestMove();
    void Replan();
    void Halt();
    float PathDistance() const;

    NavService* service_ = nullptr;
    int crowdIndex_ = -1;
    std::uint64_t targetPoly_ = 0;
    Vec3 requested_{0.0f};
    Vec3 destination_{0.0f};  // the requested point moved onto the navmesh
    Vec3 placedAt_{0.0f};     // where the agent last put the transform; a move by code warps
    float remainingAtArrival_ = 0.0f;
    bool hasDestination_ = false;
    bool arrived_ = false;
    bool stopped_ = false;
    float pushed_[4] = {-1.0f, -1.0f, -1.0f, -1.0f};  // speed, acceleration, radius, height in the crowd
};

}  // namespace qh
