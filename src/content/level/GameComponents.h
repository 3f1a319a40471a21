#pragma once
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/scene/Registry.h"

namespace qh {

// Adds the game's component of that registered type name with the given fields, or
// nothing while no such type is registered: the level builder knows the behaviours by
// name only.
Component* AddGameComponent(GameObject& object, std::string_view typeName,
                            std::initializer_list<std::pair<std::string_view, Value>> fields = {});

}  // namespace qh
