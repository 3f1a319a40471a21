#pragma once
#include <vector>

#include "content/level/LevelData.h"
#include "player/LevelRules.h"

namespace qh {

// A step of a win rule: a thing to reach, found by its kind and (for loose items) its name.
struct WinStep {
    const char* subject;
    ThingKind kind;
    const char* name;  // nullptr: the kind's default name
};

// What a win rule needs, in the order it is needed. The level checker proves these reachable
// and the bot plays them; a rule that is not listed asks for nothing of its own.
struct WinRoute {
    LevelRule rule;
    std::vector<WinStep> steps;
};

const std::vector<WinRoute>& WinRoutes();

// The first thing of the level that the step means, or null.
const LevelThing* FindStepThing(const LevelData& level, const WinStep& step);

}  // namespace qh
