#pragma once
#include "platform/core/Math.h"

namespace qh {

class BotSenses;
class GameObject;

// Keeps an eye on the enemy as a player does: where it is, whether it is after the player,
// and where to go when it is: a hiding place the player reaches well before it, or else
// the known spot furthest from it.
class EnemyWatcher {
public:
    void Update(const BotSenses& senses, double now);

    bool present() const { return present_; }
    // Chasing or alerted, and not stunned.
    bool hunting() const { return hunting_; }
    bool stunned() const { return stunned_; }
    float distance() const { return distance_; }
    Vec3 position() const { return position_; }
    // How long it has been calm (not hunting) without a break, in seconds.
    double calmFor(double now) const { return hunting_ ? 0.0 : now - calmSince_; }

    GameObject* ReachableBed(const BotSenses& senses) const;
    Vec3 FleePoint(const BotSenses& senses) const;

private:
    bool present_ = false;
    bool hunting_ = false;
    bool stunned_ = false;
    float distance_ = 1e9f;
    Vec3 position_{0.0f};
    double calmSince_ = 0.0;
};

}  // namespace qh
