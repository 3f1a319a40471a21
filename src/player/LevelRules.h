#pragma once
#include <algorithm>
#include <array>

namespace qh {

// What each level asks of the player before it is won, and the few level-bound twists of
// the interactions. Every rule of the player reads this table; no level number is written
// anywhere else.
enum class LevelRule {
    PadlockWins,                // opening a padlock wins
    DeactivationWins,           // using the deactivation point wins
    ActivationWinsAtOnce,       // using the activation point wins at once (elsewhere after its sequence)
    LootHomeWins,               // reaching "Home" with the loot wins
    HeldActivationItem,         // carrying "ItemForActivate" unlocks the activation point
    DeactivationItemActivates,  // "ItemForDisactivate" unlocks the activation point too
    FinalSequence,              // the deactivation also starts the closing sequence
    LongWinWait,                // the win window waits kLongWinWaitSeconds instead of kWinWaitSeconds
};

struct LevelRuleRow {
    LevelRule rule;
    std::array<int, 5> levels;  // 0 pads a short row
};

inline constexpr std::array<LevelRuleRow, 8> kLevelRules{{
    {LevelRule::PadlockWins, {1, 5, 12}},
    {LevelRule::DeactivationWins, {2, 3, 7, 13, 15}},
    {LevelRule::ActivationWinsAtOnce, {4}},
    {LevelRule::LootHomeWins, {6, 7, 8, 9, 14}},
    {LevelRule::HeldActivationItem, {10, 11}},
    {LevelRule::DeactivationItemActivates, {4}},
    {LevelRule::FinalSequence, {15}},
    {LevelRule::LongWinWait, {12}},
}};

inline constexpr float kWinWaitSeconds = 5.0f;
inline constexpr float kLongWinWaitSeconds = 19.0f;

constexpr bool LevelHas(LevelRule rule, int level) {
    for (const LevelRuleRow& row : kLevelRules)
        if (row.rule == rule)
            return level > 0 && std::find(row.levels.begin(), row.levels.end(), level) != row.levels.end();
    return false;
}

}  // namespace qh
