/*
 * Steers a game object along the navigation mesh through a Detour crowd agent. A destination is
 * snapped to the mesh and planned as a full path, which is placed directly into the crowd agent's
 * corridor. Around each crowd step, BeforeCrowdUpdate carries changes made by game code into the
 * crowd and AfterCrowdUpdate copies the result back to the transform, while CheckArrival ends the
 * walk. A negative crowdIndex_ means the agent is not in the crowd, so it is tested before the
 * crowd is touched.
 */
#include "platform/nav/NavAgent.h"

#include <DetourCrowd.h>
#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavService.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

// Without a stopping distance an agent has arrived once this close (it slows down to
// arrive, so it never quite reaches the point).
constexpr float kArriveTolerance = 0.05f;
constexpr float kSameTarget = 1e-3f;
constexpr float kMovedByCode = 0.01f;
// Below this speed the direction of the velocity is too unsteady to turn towards.
constexpr float kTurnMinSpeed = 0.05f;
constexpr int kMaxCorners = 32;
constexpr int kMaxPathPolys = 250;  // the crowd's corridors hold fewer than 256

bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Brings an angle into -180 up to but not including 180, so turns take the short way. For 340: 520
// mod 360 is 160, minus 180 gives -20. fmod keeps the sign of its input, hence the correction for
// negative results.
float WrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

}  // namespace

NavAgent::~NavAgent() {
    if (service_) service_->Unregister(*this);
}

void NavAgent::Awake() { EnsureCollider(); }

void NavAgent::EnsureCollider() {
    // The agent moves its own colliders, and door and floor triggers must see it.
    bool solid = false;
    for (Collider* c : gameObject().GetComponents<Collider>()) {
        if (!c->kinematic) {
            c->kinematic = true;
            c->Refresh();
        }
        solid = solid || !c->isTrigger;
    }
    // Triggers alone do not count as a body, so an agent with nothing else gets a capsule.
    if (solid) return;
    auto* capsule = gameObject().AddComponent<CapsuleCollider>();
    capsule->kinematic = true;
    capsule->radius = radius;
    capsule->height = height;
    // Puts the capsule's bottom at the object's origin: a height of 2 is centred at 1 and spans 0
    // to 2.
    capsule->center = Vec3(0.0f, height * 0.5f, 0.0f);
    capsule->Refresh();
}

void NavAgent::OnEnable() {
    if (auto* nav = gameObject().world().GetService<NavService>()) nav->Register(*this);
}

void NavAgent::OnDisable() {
    if (service_) service_->Unregister(*this);
    // Cleared so that the destructor does not unregister a second time.
    service_ = nullptr;
    hasDestination_ = arrived_ = false;
}

// Each refusal comes before the first write, so a rejected target leaves the previous destination
// in force.
bool NavAgent::SetDestination(Vec3 target) {
    if (!service_ || crowdIndex_ < 0) return false;
    // Compared with the point asked for, not the snapped one, which may lie further away.
    // Repeating the same target every frame therefore costs no new path.
    if (hasDestination_ && glm::length(target - requested_) < kSameTarget) return true;
    Vec3 onMesh;
    const std::uint64_t poly = service_->FindPoly(target, Vec3(1.0f, 2.0f, 1.0f), &onMesh);
    if (!poly) return false;
    const dtCrowdAgent* ag = service_->crowd_->getAgent(crowdIndex_);
    const NavMesh& mesh = *service_->mesh_;
    // Polygons on different islands have no path between them, so the target is refused at once.
    if (mesh.IslandOf(poly) != mesh.IslandOf(ag->corridor.getFirstPoly())) return false;
    requested_ = target;
    destination_ = onMesh;
    targetPoly_ = poly;
    hasDestination_ = true;
    arrived_ = false;
    // A stopped agent only remembers the target; Resume plans the path.
    if (!stopped_) RequestMove();
    return true;
}

Vec3 NavAgent::velocity() const {
    if (crowdIndex_ < 0 || arrived_ || stopped_) return Vec3(0.0f);
    const float* v = service_->crowd_->getAgent(crowdIndex_)->vel;
    return Vec3(v[0], v[1], v[2]);
}

float NavAgent::remainingDistance() const {
    if (!hasDestination_ || crowdIndex_ < 0) return 0.0f;
    // Halt has dropped the crowd's target by now, so the distance measured on arrival is reported.
    if (arrived_) return remainingAtArrival_;
    const dtCrowdAgent* ag = service_->crowd_->getAgent(crowdIndex_);
    if (stopped_ || ag->targetState == DT_CROWDAGENT_TARGET_VALID) return PathDistance();
    // Until the corridor leads to the goal, the straight line stands in for the path length.
    return glm::length(destination_ - transform().position());
}

bool NavAgent::pathPending() const {
    return hasDestination_ && crowdIndex_ >= 0 && !stopped_ && !arrived_ &&
           Pending(service_->crowd_->getAgent(crowdIndex_)->targetState);
}

bool NavAgent::hasPath() const { return hasDestination_ && crowdIndex_ >= 0 && !pathPending(); }

// Keeps the destination for Resume, whereas ResetPath forgets it.
void NavAgent::Stop() {
    stopped_ = true;
    Halt();
}

void NavAgent::Resume() {
    stopped_ = false;
    if (hasDestination_ && !arrived_) RequestMove();
}

void NavAgent::ResetPath() {
    hasDestination_ = arrived_ = false;
    Halt();
}

bool NavAgent::Warp(Vec3 position) {
    hasDestination_ = arrived_ = false;
    return Place(position);
}

// Moves the agent by removing it from the crowd and adding it again. The position is checked
// against the mesh first, so a bad one leaves the agent's place in the crowd untouched.
bool NavAgent::Place(Vec3 position) {
    if (!service_ || !service_->crowd_ || !service_->FindPoly(position, service_->PlacementExtents(*this), nullptr))
        return false;
    if (crowdIndex_ >= 0) service_->crowd_->removeAgent(crowdIndex_);
    // Cleared before AddToCrowd so that the return value tells whether a new slot was given.
    crowdIndex_ = -1;
    transform().SetPosition(position);
    placedAt_ = position;
    service_->AddToCrowd(*this);
    return crowdIndex_ >= 0;
}

void NavAgent::OnPlaced(Vec3 position) {
    transform().SetPosition(position);
    // Recording the position and parameters here keeps the next BeforeCrowdUpdate from seeing them
    // as changes made by code.
    placedAt_ = position;
    pushed_[0] = speed;
    pushed_[1] = acceleration;
    pushed_[2] = radius;
    pushed_[3] = height;
}

// The whole path is planned now. The crowd's own request searches only a few steps
// at once and restarts on every new target, so a target that moves each frame (a chase)
// would be followed greedily into dead ends.
void NavAgent::RequestMove() {
    if (crowdIndex_ < 0) return;
    dtCrowd& crowd = *service_->crowd_;
    dtCrowdAgent* ag = crowd.getEditableAgent(crowdIndex_);
    const dtPolyRef goal = static_cast<dtPolyRef>(targetPoly_);
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    dtNavMeshQuery& query = *service_->query_;
    const dtStatus status = query.findPath(ag->corridor.getFirstPoly(), goal, ag->npos, &destination_.x,
                                           service_->filter_.get(), path, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) {
        // Without a path of our own, the crowd's request is the fallback, and the agent stays
        // pending until it is answered.
        crowd.requestMoveTarget(crowdIndex_, goal, &destination_.x);
        return;
    }
    Vec3 end = destination_;
    const bool partial = path[count - 1] != goal;  // longer than the corridor holds: the crowd replans near its end
    // The corridor must end on its last polygon, so the end becomes the point there nearest the
    // destination.
    if (partial) query.closestPointOnPoly(path[count - 1], &destination_.x, &end.x, nullptr);
    ag->corridor.setCorridor(&end.x, path, count);
    // The cached wall segments belong to the old corridor; resetting makes the crowd gather them
    // again.
    ag->boundary.reset();
    ag->partial = partial;
    // From here the fields are set as if the crowd had finished a request itself. targetRef and
    // targetPos keep the real goal even for a partial path, so a later replan still heads there.
    ag->targetRef = goal;
    dtVcopy(ag->targetPos, &destination_.x);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.0f;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
}

void NavAgent::Replan() {
    if (!hasDestination_) return;
    // Otherwise SetDestination would take the unchanged target for a repeat and return without
    // planning.
    hasDestination_ = false;
    const bool wasArrived = arrived_;
    // An agent that had already arrived is tested again at once, so it need not set off first.
    if (SetDestination(requested_) && wasArrived) CheckArrival();
}

void NavAgent::Halt() {
    if (crowdIndex_ < 0) return;
    dtCrowd& crowd = *service_->crowd_;
    crowd.resetMoveTarget(crowdIndex_);
    dtCrowdAgent* ag = crowd.getEditableAgent(crowdIndex_);
    // Clearing the target alone would let the agent glide on, since the crowd limits how fast
    // velocity may change.
    for (float* v : {ag->vel, ag->dvel, ag->nvel}) v[0] = v[1] = v[2] = 0.0f;
    ag->desiredSpeed = 0.0f;
}

// Adds up the legs from the agent through the corridor's corners. From (0,0,0) by way of (3,0,0)
// to (3,0,4) that is 3 + 4 = 7.
float NavAgent::PathDistance() const {
    dtCrowdAgent* ag = service_->crowd_->getEditableAgent(crowdIndex_);
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    const int n =
        ag->corridor.findCorners(corners, flags, polys, kMaxCorners, service_->query_, service_->filter_.get());
    Vec3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
    float total = 0.0f;
    for (int i = 0; i < n; ++i) {
        const Vec3 c(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
        total += glm::length(c - at);
        at = c;
    }
    // The corner list can stop before the end, for instance when the array is full; the rest is
    // then counted as a straight line, which may be too short. Testing n first keeps flags[n - 1]
    // in bounds.
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) {
        const float* t = ag->corridor.getTarget();
        total += glm::length(Vec3(t[0], t[1], t[2]) - at);
    }
    return total;
}

void NavAgent::BeforeCrowdUpdate() {
    if (crowdIndex_ < 0) return;
    if (glm::length(transform().position() - placedAt_) > kMovedByCode) {
        // Moved by code: carry on from the new place towards the same destination.
        const bool resume = hasDestination_ && !arrived_;
        // If the new place is off the mesh, placedAt_ stays old and the move is tried again on the
        // next update.
        if (!Place(transform().position())) return;
        if (resume && !stopped_) RequestMove();
    }
    // The order must match pushed_ as OnPlaced fills it.
    const float now[4] = {speed, acceleration, radius, height};
    if (!std::equal(now, now + 4, pushed_)) {
        // Starts from the current parameters so that the fields not set here survive.
        dtCrowdAgentParams params = service_->crowd_->getAgent(crowdIndex_)->params;
        params.maxSpeed = std::max(0.0f, speed);
        params.maxAcceleration = std::max(0.0f, acceleration);
        params.radius = std::max(0.0f, radius);
        params.height = std::max(0.01f, height);
        service_->crowd_->updateAgentParameters(crowdIndex_, &params);
        std::copy(now, now + 4, pushed_);
    }
    // Having stopped with 1.9 left under a stopping distance of 2, the agent sets off again once
    // that distance is lowered to 1.
    if (arrived_ && !stopped_ && remainingAtArrival_ > std::max(stoppingDistance, kArriveTolerance)) {
        arrived_ = false;  // the stopping distance shrank: walk the rest
        RequestMove();
    }
}

void NavAgent::CheckArrival() {
    if (crowdIndex_ < 0 || !hasDestination_ || arrived_ || stopped_) return;
    const dtCrowdAgent* ag = service_->crowd_->getAgent(crowdIndex_);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
    const float reach = std::max(stoppingDistance, kArriveTolerance);
    // The way along the path is never shorter than the straight line to its end: far off, the
    // corners need not be found.
    const float* end = ag->corridor.getTarget();
    if (glm::distance(Vec3(ag->npos[0], ag->npos[1], ag->npos[2]), Vec3(end[0], end[1], end[2])) > reach) return;
    const float left = PathDistance();
    if (left > reach) return;
    arrived_ = true;
    remainingAtArrival_ = left;
    Halt();
}

void NavAgent::AfterCrowdUpdate(float dt) {
    if (crowdIndex_ < 0) return;
    const dtCrowdAgent* ag = service_->crowd_->getAgent(crowdIndex_);
    // The crowd has no valid place on the mesh for this agent, so the transform is left alone.
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) return;
    const Vec3 p(ag->npos[0], ag->npos[1], ag->npos[2]);
    transform().SetPosition(p);
    placedAt_ = p;
    // Height is dropped so that slopes do not affect the heading.
    const Vec3 v(ag->vel[0], 0.0f, ag->vel[2]);
    if (angularSpeed <= 0.0f || glm::length(v) < kTurnMinSpeed) return;
    const Vec3 f = transform().forward();
    const float have = glm::degrees(std::atan2(f.x, f.z));
    const float want = glm::degrees(std::atan2(v.x, v.z));
    // At 120 degrees per second and a step of 0.05 s the limit is 6, so a wanted turn of -20
    // becomes -6.
    const float maxTurn = angularSpeed * dt;
    const float turn = Clamp(WrapDegrees(want - have), -maxTurn, maxTurn);
    // Multiplying from the left turns about the world's up axis and keeps any tilt the object has.
    if (turn != 0.0f) transform().SetRotation(AngleAxis(turn, kUp) * transform().rotation());
}

}  // namespace qh
