#pragma once
#include "flow/SettingsKeys.h"
#include "platform/settings/SettingsStore.h"

namespace qh {

// The two ways to move; stored as 0 and 1 in "ContrType".
enum class ControlType : int { Swipe = 0, Joystick = 1 };

// The stored type. A value other than 0 and 1 (a hand-edited or damaged file) reads as the
// default, swipe, as an absent key does: the player must always get a way to move.
inline ControlType StoredControlType(const SettingsStore& store) {
    const int v = store.GetInt(keys::kContrType);
    return v == static_cast<int>(ControlType::Joystick) ? ControlType::Joystick : ControlType::Swipe;
}

inline void StoreControlType(SettingsStore& store, ControlType type) {
    store.SetInt(keys::kContrType, static_cast<int>(type));
}

}  // namespace qh
