#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace qh {

class BotSenses;
class GameObject;

// Keeps an eye on the enemy as a player does: where it is, whether the player can see it
// (and so it the player), whether it is after the player, and where to go when it is: a
// hiding place the player reaches well before it, or else a spot away from it. The choices
// ask the navmesh for the ways there, so they are made on events, not every frame.
class EnemyWatcher {
public:
    EnemyWatcher();
    void Update(const BotSenses& senses, double now);

    bool present() const { return present_; }
    // Chasing or alerted, and not stunned.
    bool hunting() const { return hunting_; }
    bool stunned() const { return stunned_; }
    int stuns() const { return stuns_; }
    // Stunned, and not long enough ago that it may come round any moment (a stun lasts 7 to 10 s).
    bool safelyStunned(double now) const { return stunned_ && now - stunnedSince_ < kSureStun; }
    bool visible() const { return visible_; }
    float distance() const { return distance_; }
    Vec3 position() const { return position_; }
    // How long it has been calm (not hunting) without a break, in seconds.
    double calmFor(double now) const { return hunting_ ? 0.0 : now - calmSince_; }

    // The hiding place the bot reaches first with time to spare, not passing the enemy on
    // the way; null when there is none.
    GameObject* SafeBed(const BotSenses& senses);
    // A known spot whose way leads away from the enemy and ends far from it.
    Vec3 FleePoint(const BotSenses& senses);

private:
    // Walking length of the navmesh way, or a large number when there is none; `closest`
    // gets how near the way passes the enemy.
    float Way(const BotSenses& senses, Vec3 from, Vec3 to, float* closest = nullptr);
    // Whether the way last asked for goes through a padlocked door that is shut.
    bool ThroughLockedDoor(const BotSenses& senses) const;
    // Whether going from me to p leaves the bot's floor for the enemy's.
    bool OntoItsFloor(Vec3 me, Vec3 p) const;
    static constexpr double kSureStun = 6.0;

    bool present_ = false;
    bool hunting_ = false;
    bool stunned_ = false;
    bool visible_ = false;
    float distance_ = 1e9f;
    Vec3 position_{0.0f};
    double calmSince_ = 0.0;
    double stunnedSince_ = 0.0;
    int stuns_ = 0;
    std::vector<Vec3> corners_;
};

}  // namespace qh
