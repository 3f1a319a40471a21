#pragma once

namespace qh {

// The object layers level objects use; the aim rays look at one each.
inline constexpr int kDoorMainLayer = 8;
inline constexpr int kLockLayer = 9;
// Window panes, so that a level can let the enemy see through them.
inline constexpr int kGlassLayer = 10;
inline constexpr int kIgnoreRaycastLayer = 2;
// What only the minimap draws: the player's and the enemy's markers and the indicators.
inline constexpr int kMinimapLayer = 11;

// Names them with the physics; safe to call again.
void RegisterLevelLayers();

}  // namespace qh
