#pragma once
#include <initializer_list>
#include <source_location>
#include <string_view>
#include <utility>

#include "platform/scene/Registry.h"

namespace qh {

// Adds the game's component of that registered type name with the given fields: the level
// builder knows the behaviours by name only. An unknown type or field is reported with
// the asking place (UnknownNames); an unknown type adds nothing and returns null.
Component* AddGameComponent(GameObject& object, std::string_view typeName,
                            std::initializer_list<std::pair<std::string_view, Value>> fields = {},
                            std::source_location where = std::source_location::current());

}  // namespace qh
