#pragma once

namespace qh {

// The object layers level objects use; the aim rays look at one each.
inline constexpr int kDoorMainLayer = 8;
inline constexpr int kLockLayer = 9;

// Names them with the physics; safe to call again.
void RegisterLevelLayers();

}  // namespace qh
