/*
 * Holds the fixed table of win rules with their steps, and finds the thing of a level that a step
 * stands for.
 */
#include "content/level/WinRoutes.h"

namespace qh {

const std::vector<WinRoute>& WinRoutes() {
    static const std::vector<WinRoute> routes{
        {LevelRule::PadlockWins, {{"key", ThingKind::Key, nullptr}, {"padlock", ThingKind::Padlock, nullptr}}},
        {LevelRule::DeactivationWins,
         {{"deactivation item", ThingKind::DeactivationItem, nullptr},
          {"deactivation point", ThingKind::DeactivationPoint, nullptr}}},
        {LevelRule::ActivationWinsAtOnce,
         {{"deactivation item", ThingKind::DeactivationItem, nullptr},
          {"activation point", ThingKind::ActivationPoint, nullptr}}},
        {LevelRule::HeldActivationItem,
         {{"activation item", ThingKind::Bottle, "ItemForActivate"},
          {"activation point", ThingKind::ActivationPoint, nullptr}}},
        {LevelRule::LootHomeWins, {{"loot", ThingKind::Loot, nullptr}, {"exit", ThingKind::Exit, nullptr}}},
    };
    return routes;
}

const LevelThing* FindStepThing(const LevelData& level, const WinStep& step) {
    // A step with a name is matched by name alone and its kind is not looked at; without a name
    // the kind decides. The first match in list order wins, returned as a pointer into
    // level.things.
    for (const LevelThing& t : level.things)
        if (step.name ? t.name == step.name : t.kind == step.kind) return &t;
    return nullptr;
}

}  // namespace qh
