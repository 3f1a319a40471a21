/*
 * Turns the level's win rule into the one thing the bot should do next. Start picks a route from
 * the rules table, and Current then walks its steps against the player's flags. No progress is
 * stored between calls, so Start must run first and a flag that drops back makes its step current
 * again.
 */
#include "autoplay/GoalPlanner.h"

#include "autoplay/BotSenses.h"
#include "player/FirstPersonController.h"

namespace qh {
namespace {
GoalPlanner::Action ActionFor(ThingKind kind) {
    switch (kind) {
        case ThingKind::ActivationPoint:
        case ThingKind::DeactivationPoint:
            return GoalPlanner::Action::UsePoint;
        case ThingKind::Padlock:
            return GoalPlanner::Action::Unlock;
        case ThingKind::Bottle:
        case ThingKind::Box:
            return GoalPlanner::Action::PickUp;
        // Keys, loot and deactivation items land here, as does a kind with no case of its own.
        default:
            return GoalPlanner::Action::WalkInto;
    }
}
}  // namespace

// Table order decides when a level has several rules; with no match route_ stays null and Current
// yields no step.
void GoalPlanner::Start(int levelNumber) {
    route_ = nullptr;
    for (const WinRoute& r : WinRoutes())
        if (LevelHas(r.rule, levelNumber)) {
            route_ = &r;
            return;
        }
}

const char* GoalPlanner::RuleName() const {
    if (!route_) return "none";
    switch (route_->rule) {
        case LevelRule::PadlockWins:
            return "padlock";
        case LevelRule::DeactivationWins:
            return "deactivation";
        case LevelRule::ActivationWinsAtOnce:
            return "activation";
        case LevelRule::HeldActivationItem:
            return "held item";
        case LevelRule::LootHomeWins:
            return "loot home";
        default:
            return "other";
    }
}

bool GoalPlanner::NeedsHand() const {
    if (!route_) return false;
    for (const WinStep& step : route_->steps)
        if (ActionFor(step.kind) == Action::PickUp) return true;
    return false;
}

// A Padlock step has no flag of its own, so it stays current until levelWon. Bottle and Box share
// one flag, so holding either satisfies both.
bool GoalPlanner::Done(const WinStep& step, const BotSenses& senses) const {
    const auto& s = senses.player().state;
    switch (step.kind) {
        case ThingKind::Key:
            return s.hasKey;
        case ThingKind::DeactivationItem:
            return s.hasDeactivationItem;
        case ThingKind::Loot:
            return s.hasLoot;
        case ThingKind::DeactivationPoint:
            return s.objectDeactivated;
        case ThingKind::ActivationPoint:
            return s.objectActivated;
        case ThingKind::Bottle:
        case ThingKind::Box:
            return s.hasActivationItem;
        default:
            return s.levelWon;
    }
}

GoalPlanner::Goal GoalPlanner::Current(const BotSenses& senses) const {
    Goal goal;
    if (!route_) return goal;
    for (const WinStep& step : route_->steps) {
        if (Done(step, senses)) continue;
        goal.step = &step;
        goal.action = ActionFor(step.kind);
        // Looked up afresh on each call; object may be null while step is set, so test them
        // separately.
        goal.object = senses.Thing(step.name ? step.name : DefaultObjectName(step.kind));
        return goal;
    }
    return goal;
}

}  // namespace qh
