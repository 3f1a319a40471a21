#include "autoplay/Wariness.h"

#include <algorithm>
#include <cmath>

#include "autoplay/BotGeometry.h"
#include "autoplay/RouteFollower.h"
#include "platform/physics/Physics.h"

namespace qh {
namespace {
constexpr float kTrailStep = 1.0f;     // metres between trail points
constexpr float kLookAhead = 10.0f;    // route length watched ahead
constexpr float kNear = 3.5f;          // the enemy this near the stretch ahead blocks it
constexpr float kComing = 9.0f;        // and this near while coming towards the bot
constexpr float kStorey = 1.5f;        // further apart in height than this: another floor
constexpr float kMostBack = 16.0f;     // backs off at most this far
constexpr float kPastCorner = 2.0f;    // goes this far past the point where the enemy is out of sight
constexpr float kArrive = 0.45f;
constexpr int kWallsOnly = 1;
}  // namespace

void Wariness::Clear() {
    head_ = count_ = backLeft_ = 0;
    seenTime_ = -100.0;
    velocity_ = Vec3{0.0f};
}

void Wariness::Trail(Vec3 position) {
    if (backLeft_ > 0) return;
    if (count_ > 0 && glm::length(position - FromNewest(0)) < kTrailStep) return;
    trail_[head_] = position;
    head_ = (head_ + 1) % kTrail;
    count_ = std::min(count_ + 1, kTrail);
}

void Wariness::Watch(Vec3 enemy, double now) {
    enemy_ = enemy;
    const double dt = now - seenTime_;
    if (dt < 0.2) return;
    velocity_ = dt < 2.0 ? (enemy - seenAt_) / static_cast<float>(dt) : Vec3{0.0f};
    velocity_.y = 0.0f;
    seenAt_ = enemy;
    seenTime_ = now;
}

bool Wariness::Threatened(const RouteFollower& route, Vec3 me) const {
    const auto& corners = route.corners();
    const Vec3 toMe = me - enemy_;
    const float speed = glm::length(velocity_);
    const float gap = FlatDistance(me, enemy_);
    const bool coming = speed > 0.5f && gap > 1e-3f &&
                        glm::dot(velocity_, Vec3{toMe.x, 0.0f, toMe.z}) > 0.6f * speed * gap;
    Vec3 from = me;
    float along = 0.0f;
    for (size_t i = route.index(); i < corners.size() && along < kLookAhead; ++i) {
        const Vec3 to = corners[i];
        const float length = FlatDistance(from, to);
        // Points a metre apart along the stretch, those on the enemy's floor.
        for (float t = 0.0f; t < length && along + t < kLookAhead; t += kTrailStep) {
            const Vec3 p = from + (to - from) * (t / std::max(length, 1e-3f));
            if (std::abs(p.y - enemy_.y) > kStorey) continue;
            const float d = FlatDistance(p, enemy_);
            if (d < kNear || (coming && d < kComing)) return true;
        }
        along += length;
        from = to;
    }
    return false;
}

bool Wariness::OutOfSight(Vec3 p) const {
    const Vec3 from = enemy_ + Vec3{0.0f, 1.2f, 0.0f};
    const Vec3 to = p + Vec3{0.0f, 1.5f, 0.0f};
    const Vec3 d = to - from;
    const float length = glm::length(d);
    if (length < 1e-3f) return false;
    RaycastHit hit;
    return Physics::Raycast(from, d / length, hit, length, kWallsOnly);
}

void Wariness::ChooseCover(Vec3 me) {
    backLeft_ = 0;
    if (OutOfSight(me) && FlatDistance(me, enemy_) > 8.0f) return;
    Vec3 from = me;
    float along = 0.0f, hiddenAt = -1.0f;
    size_t k = 0;
    for (; k < count_ && along < kMostBack; ++k) {
        along += glm::length(FromNewest(k) - from);
        from = FromNewest(k);
        if (hiddenAt < 0.0f && OutOfSight(from)) hiddenAt = along;
        if (hiddenAt >= 0.0f && along - hiddenAt >= kPastCorner) break;
    }
    backLeft_ = std::min(k + 1, count_);
}

const Vec3* Wariness::Back(Vec3 me) {
    while (backLeft_ > 0 && count_ > 0 && FlatDistance(me, FromNewest(0)) < kArrive &&
           std::abs(me.y - FromNewest(0).y) < kStorey) {
        --backLeft_;
        if (backLeft_ == 0) return nullptr;  // the last point stays: the trail goes on from it
        head_ = (head_ + kTrail - 1) % kTrail;
        --count_;
    }
    return backLeft_ > 0 && count_ > 0 ? &FromNewest(0) : nullptr;
}

}  // namespace qh
