#include "content/level/GameComponents.h"

#include <string>

#include "platform/core/Log.h"

namespace qh {

Component* AddGameComponent(GameObject& object, std::string_view typeName,
                            std::initializer_list<std::pair<std::string_view, Value>> fields) {
    const TypeInfo* type = Registry::Find(typeName);
    if (!type) return nullptr;
    Component* c = type->add(object);
    for (const auto& [name, value] : fields) {
        if (const FieldInfo* field = type->FindField(name))
            field->set(*c, value);
        else
            Debug::LogError(std::string(typeName) + " has no field '" + std::string(name) + "' for the level");
    }
    return c;
}

}  // namespace qh
