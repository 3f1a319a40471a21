#pragma once
#include <optional>

#include "flow/SettingsKeys.h"
#include "platform/settings/SettingsStore.h"

namespace qh {

// The two ways to move; stored as 0 and 1 in "ContrType".
enum class ControlType : int { Swipe = 0, Joystick = 1 };

// The stored type; none for a value other than 0 and 1.
inline std::optional<ControlType> StoredControlType(const SettingsStore& store) {
    const int v = store.GetInt(keys::kContrType);
    if (v == static_cast<int>(ControlType::Swipe) || v == static_cast<int>(ControlType::Joystick))
        return static_cast<ControlType>(v);
    return std::nullopt;
}

inline void StoreControlType(SettingsStore& store, ControlType type) {
    store.SetInt(keys::kContrType, static_cast<int>(type));
}

}  // namespace qh
