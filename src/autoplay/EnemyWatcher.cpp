#include "autoplay/EnemyWatcher.h"

#include <algorithm>
#include <cmath>

#include "autoplay/BotGeometry.h"
#include "autoplay/BotSenses.h"
#include "autoplay/RouteFollower.h"
#include "world/DoorContrScript.h"
#include "platform/nav/NavService.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "world/StickmanScript.h"

namespace qh {
namespace {
constexpr float kNoWay = 1e9f;
constexpr float kRunSpeed = 7.0f;    // the player's run while stamina lasts
constexpr float kChaseSpeed = 5.0f;  // the enemy's
constexpr float kSpareSeconds = 0.8f;
constexpr float kKeepClear = 4.0f;  // a way passing nearer the enemy than this leads into its arms
constexpr size_t kMaxCandidates = 24;
constexpr int kWallsOnly = 1;
constexpr float kStorey =
    1.5f;  // further apart in height than this: another floor  // the building's boxes are on the default layer

}  // namespace

EnemyWatcher::EnemyWatcher() { corners_.reserve(256); }

void EnemyWatcher::Update(const BotSenses& senses, double now) {
    const StickmanScript* e = senses.enemy();
    present_ = e != nullptr;
    if (!e) {
        hunting_ = stunned_ = visible_ = false;
        return;
    }
    position_ = e->transform().position();
    distance_ = glm::length(position_ - senses.position());
    if (e->isStunned && !stunned_) {
        stunnedSince_ = now;
        ++stuns_;
    }
    stunned_ = e->isStunned;
    const bool hunting = !stunned_ && (e->isAlerted || e->isChasing);
    if (hunting_ && !hunting) calmSince_ = now;
    hunting_ = hunting;
    // Can the player see it? A clear line from the eye to its chest.
    const Vec3 eye = senses.eye();
    const Vec3 chest = position_ + Vec3{0.0f, 1.2f, 0.0f};
    const Vec3 d = chest - eye;
    const float length = glm::length(d);
    RaycastHit hit;
    visible_ = length < e->sightDistance && (!Physics::Raycast(eye, d / length, hit, length - 0.3f) ||
                                             (hit.gameObject && hit.gameObject->CompareTag("Enemy")));
}

float EnemyWatcher::Way(const BotSenses& senses, Vec3 from, Vec3 to, float* closest) {
    const NavService* nav = senses.nav();
    if (!nav || !nav->CalculatePath(from, to, corners_) || corners_.empty()) return kNoWay;
    float length = 0.0f, near = kNoWay;
    for (size_t i = 1; i < corners_.size(); ++i) {
        length += glm::length(corners_[i] - corners_[i - 1]);
        near = std::min(near, DistanceToSegment(position_, corners_[i - 1], corners_[i]));
    }
    if (closest) *closest = near;
    return length;
}

bool EnemyWatcher::OntoItsFloor(Vec3 me, Vec3 p) const {
    return std::abs(me.y - position_.y) > kStorey && std::abs(p.y - position_.y) < kStorey;
}

bool EnemyWatcher::ThroughLockedDoor(const BotSenses& senses) const {
    for (const BotSenses::Door& door : senses.doors()) {
        if (door.script->isUnlocked || door.script->isOpen) continue;
        for (size_t i = 1; i < corners_.size(); ++i)
            if (RouteFollower::Crosses(door.base, door.across, corners_[i - 1], corners_[i])) return true;
    }
    return false;
}

GameObject* EnemyWatcher::SafeBed(const BotSenses& senses) {
    const Vec3 me = senses.position();
    GameObject* best = nullptr;
    float bestWay = kNoWay;
    for (const ObjectRef& ref : senses.beds()) {
        GameObject* bed = ref.get();
        if (!bed) continue;
        const Vec3 at = bed->transform().position();
        float closest = kNoWay;
        const float mine = Way(senses, me, at, &closest);
        if (mine >= kNoWay || mine > 40.0f || ThroughLockedDoor(senses)) continue;
        if (OntoItsFloor(me, at)) continue;
        // Nearer the enemy than the bot, or passing it: not safe unless right here.
        if (closest < kKeepClear && mine > 1.5f) continue;
        const float theirs = glm::length(at - position_);
        if (mine / kRunSpeed + kSpareSeconds > theirs / kChaseSpeed && mine > 1.5f) continue;
        if (mine < bestWay) {
            bestWay = mine;
            best = bed;
        }
    }
    return best;
}

Vec3 EnemyWatcher::FleePoint(const BotSenses& senses) {
    const Vec3 me = senses.position();
    Vec3 best = me;
    float bestScore = -kNoWay;
    size_t tried = 0;
    const Vec3 away = me - position_;
    auto consider = [&](Vec3 p) {
        if (tried >= kMaxCandidates || glm::length(p - me) < 5.0f) return;
        ++tried;
        float closest = kNoWay;
        const float mine = Way(senses, me, p, &closest);
        if (mine >= kNoWay || corners_.size() < 2) return;
        // A way that starts towards the enemy or passes near it is a poor one, but better
        // than standing still.
        const Vec3 first = corners_[1] - corners_[0];
        float penalty = closest < kKeepClear ? 20.0f : 0.0f;
        if (OntoItsFloor(me, p)) penalty += 12.0f;
        if (glm::dot(first, away) < -0.2f * glm::length(first) * glm::length(away)) penalty += 15.0f;
        if (ThroughLockedDoor(senses)) return;
        // Each shut door on the way costs the stop to open it.
        int shut = 0;
        for (const BotSenses::Door& door : senses.doors()) {
            if (door.script->isOpen) continue;
            for (size_t i = 1; i < corners_.size(); ++i)
                if (RouteFollower::Crosses(door.base, door.across, corners_[i - 1], corners_[i])) {
                    ++shut;
                    break;
                }
        }
        // Out of the enemy's sight there, it loses the bot.
        const Vec3 from = position_ + Vec3{0.0f, 1.2f, 0.0f}, to = p + Vec3{0.0f, 1.2f, 0.0f};
        RaycastHit hit;
        const bool hidden = Physics::Raycast(from, glm::normalize(to - from), hit, glm::length(to - from), kWallsOnly);
        // The lead the bot keeps: how much nearer the spot it is than the enemy.
        const float score = glm::length(p - position_) - mine + std::min(closest, 10.0f) * 1.5f +
                            (hidden ? 6.0f : 0.0f) - static_cast<float>(shut) * 8.0f - penalty;
        if (score > bestScore) {
            bestScore = score;
            best = p;
        }
    };
    for (const Vec3& p : senses.waypoints()) consider(p);
    for (const ObjectRef& bed : senses.beds())
        if (const GameObject* o = bed.get()) consider(o->transform().position());
    return best;
}

}  // namespace qh
