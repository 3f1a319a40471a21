/*
 * Adds a component by type name through the Registry, then sets its fields in list order, passing
 * the caller's place along for reports.
 */
#include "content/level/GameComponents.h"

namespace qh {

Component* AddGameComponent(GameObject& object, std::string_view typeName,
                            std::initializer_list<std::pair<std::string_view, Value>> fields,
                            std::source_location where) {
    Component* c = Registry::Add(object, typeName, where);
    if (!c) return nullptr;
    for (const auto& [name, value] : fields) Registry::SetField(*c, name, value, where);
    return c;
}

}  // namespace qh
