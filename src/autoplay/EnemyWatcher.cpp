#include "autoplay/EnemyWatcher.h"

#include <cmath>

#include "autoplay/BotSenses.h"
#include "world/StickmanScript.h"

namespace qh {
namespace {
constexpr float kStorey = 2.0f;  // further apart in height than this: another floor
// Paths are longer than straight lines; a floor between costs a stair's way round.
float RoughWay(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z) * 1.3f + std::abs(a.y - b.y) * 4.0f;
}
}  // namespace

void EnemyWatcher::Update(const BotSenses& senses, double now) {
    const StickmanScript* e = senses.enemy();
    present_ = e != nullptr;
    if (!e) {
        hunting_ = stunned_ = false;
        return;
    }
    position_ = e->transform().position();
    distance_ = glm::length(position_ - senses.position());
    stunned_ = e->isStunned;
    const bool hunting = !stunned_ && (e->isAlerted || e->isChasing);
    if (hunting_ && !hunting) calmSince_ = now;
    hunting_ = hunting;
}

GameObject* EnemyWatcher::ReachableBed(const BotSenses& senses) const {
    const Vec3 me = senses.position();
    GameObject* best = nullptr;
    float bestWay = 1e9f;
    for (const ObjectRef& ref : senses.beds()) {
        GameObject* bed = ref.get();
        if (!bed) continue;
        const Vec3 at = bed->transform().position();
        const float mine = RoughWay(me, at);
        // The enemy runs 5 m/s, the player 7 while stamina lasts: be there with room to spare.
        if (mine > 25.0f || mine + 3.0f > RoughWay(position_, at) * 1.2f) continue;
        if (mine < bestWay) {
            bestWay = mine;
            best = bed;
        }
    }
    return best;
}

Vec3 EnemyWatcher::FleePoint(const BotSenses& senses) const {
    const Vec3 me = senses.position();
    Vec3 best = me;
    float bestScore = -1e9f;
    for (const Vec3& p : senses.waypoints()) {
        const float mine = RoughWay(me, p);
        if (mine < 4.0f) continue;
        // Away from the enemy, and not past it: the enemy must be further from the spot than the bot.
        const float score = RoughWay(position_, p) - mine * 1.5f;
        if (std::abs(p.y - me.y) > kStorey && score < 0.0f) continue;
        if (score > bestScore) {
            bestScore = score;
            best = p;
        }
    }
    return best;
}

}  // namespace qh
