#pragma once
#include <vector>

#include "content/level/WinRoutes.h"

namespace qh {

class BotSenses;
class GameObject;

// What the bot must do next to win: the steps of the level's win rule from the rules
// table, in order, each done once the player's own flags say so.
class GoalPlanner {
public:
    enum class Action {
        WalkInto,  // walk into its trigger volume (key, item, loot, exit)
        UsePoint,  // stand in it and tap its button (activation, deactivation point)
        Unlock,    // face the padlock and tap the padlock button
        PickUp,    // face the item and tap the pick-up button, then keep it in hand
    };
    struct Goal {
        const WinStep* step = nullptr;
        Action action = Action::WalkInto;
        GameObject* object = nullptr;  // where it is now; null when it cannot be found
    };

    // The first rule of the level that the table lists steps for.
    void Start(int levelNumber);
    // The step to work on now; no step once every step is done (the level is being won).
    Goal Current(const BotSenses& senses) const;
    const char* RuleName() const;
    // The rule has the player carry something in hand.
    bool NeedsHand() const;

private:
    bool Done(const WinStep& step, const BotSenses& senses) const;
    const WinRoute* route_ = nullptr;
};

}  // namespace qh
