/*
 * Keeps the table of component types by name and uses it to create components, set fields and call
 * handlers from text. Registration fills the table through Insert; the other calls look types up
 * by name or by a component's dynamic type. Call searches the scene each time, while Bind ties a
 * handler to one component and wraps it in Guarded, so a late call does nothing once that
 * component is gone.
 */
#include "platform/scene/Registry.h"

#include <deque>
#include <sstream>

#include "platform/scene/UnknownNames.h"
#include "platform/scene/World.h"

namespace qh {
namespace {
// A deque, because TypeBuilder keeps a pointer to its TypeInfo and adding at the end must not move
// the others. As a local static it exists by the first registration, whenever that runs.
std::deque<TypeInfo>& Types() {
    static std::deque<TypeInfo> types;
    return types;
}
}  // namespace

// Floats alone get six decimals, so 0.5 gives "0.500000", while a vector is streamed and gives
// "1,0.5,0".
std::string ToString(const Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::string>)
                return x;
            else if constexpr (std::is_same_v<X, bool>)
                return x ? "true" : "false";
            else if constexpr (std::is_same_v<X, Vec3>) {
                std::ostringstream s;
                s << x.x << "," << x.y << "," << x.z;
                return s.str();
            } else
                return std::to_string(x);
        },
        v);
}

// Of strings, only "true" and "1" count as true, in exactly that spelling; a vector is false.
bool AsBool(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    if (auto* f = std::get_if<float>(&v)) return *f != 0.0f;
    if (auto* s = std::get_if<std::string>(&v)) return *s == "true" || *s == "1";
    return false;
}

// Floats are cut toward zero, 2.9 to 2 and -2.9 to -2. Text is read up to the first character that
// does not fit, so "12px" gives 12; text with no leading number, or one out of range, gives 0.
int AsInt(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&v)) {
        try {
            return std::stoi(*s);
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

float AsFloat(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
    if (auto* s = std::get_if<std::string>(&v)) {
        try {
            return std::stof(*s);
        } catch (...) {
            return 0.0f;
        }
    }
    return 0.0f;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const HandlerInfo* TypeInfo::FindHandler(std::string_view handler) const {
    for (const auto& h : handlers)
        if (h.name == handler) return &h;
    return nullptr;
}

TypeInfo& Registry::Insert(TypeInfo info) {
    for (auto& t : Types())
        if (t.name == info.name) {
            // Assigned in place, so the entry keeps its address; its fields and handlers are those
            // of the new info.
            t = std::move(info);  // registering again replaces
            return t;
        }
    Types().push_back(std::move(info));
    return Types().back();
}

const TypeInfo* Registry::Find(std::string_view name) {
    for (const auto& t : Types())
        if (t.name == name) return &t;
    return nullptr;
}

// Matches the exact dynamic type: a class derived from a registered one is not found unless it is
// registered itself.
const TypeInfo* Registry::Of(const Component& c) {
    const std::type_index type(typeid(c));
    for (const auto& t : Types())
        if (t.type == type) return &t;
    return nullptr;
}

Component* Registry::Add(GameObject& o, std::string_view typeName, std::source_location where) {
    const TypeInfo* t = Find(typeName);
    if (!t) {
        UnknownNames::Report("component type", typeName, "for object '" + o.name + "'", where);
        return nullptr;
    }
    return t->add(o);
}

// True means the field exists; its setter converts the value to the field's type.
bool Registry::SetField(Component& c, std::string_view field, const Value& value, std::source_location where) {
    const TypeInfo* t = Of(c);
    const FieldInfo* f = t ? t->FindField(field) : nullptr;
    if (!f) {
        UnknownNames::Report("field", field, std::string("of ") + (t ? t->name : "an unregistered type"), where);
        return false;
    }
    f->set(c, value);
    return true;
}

bool Registry::Call(World& world, std::string_view target, const std::vector<Value>& args, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    auto dot = target.find('.');
    // The first dot splits the target: "Door.Open" gives type "Door" and handler "Open".
    if (dot == std::string_view::npos) return fail("expected Type.Method, got '" + std::string(target) + "'");
    const TypeInfo* t = Find(target.substr(0, dot));
    if (!t) return fail("unknown component type '" + std::string(target.substr(0, dot)) + "'");
    const HandlerInfo* h = t->FindHandler(target.substr(dot + 1));
    if (!h) return fail("'" + t->name + "' has no handler '" + std::string(target.substr(dot + 1)) + "'");
    for (const auto& o : world.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (std::type_index(typeid(*c)) == t->type && c->isActiveAndEnabled()) {
                h->call(*c, args);
                // Returns straight after the call, as the handler may add objects or components
                // and upset the lists being walked.
                return true;
            }
    }
    return fail("no active " + t->name + " in the scene");
}

bool Registry::CheckHandler(std::string_view target, std::source_location where) {
    const auto dot = target.find('.');
    const TypeInfo* t = dot == std::string_view::npos ? nullptr : Find(target.substr(0, dot));
    if (!t) {
        // Without a dot the whole target is reported as the type name, since substr then takes
        // everything.
        UnknownNames::Report("component type", target.substr(0, dot), "in handler '" + std::string(target) + "'",
                             where);
        return false;
    }
    if (!t->FindHandler(target.substr(dot + 1))) {
        UnknownNames::Report("handler", target.substr(dot + 1), "of " + t->name, where);
        return false;
    }
    return true;
}

std::function<void()> Registry::Bind(Component& c, std::string_view handler, std::vector<Value> args,
                                     std::source_location where) {
    const TypeInfo* t = Of(c);
    const HandlerInfo* h = t ? t->FindHandler(handler) : nullptr;
    if (!h) {
        UnknownNames::Report(
            "handler", handler,
            std::string("of ") + (t ? t->name : "an unregistered type") + " on '" + c.gameObject().name + "'", where);
        return {};
    }
    // The handler and its arguments are copied, so the bound call does not depend on the table
    // entry afterwards.
    return Guarded(c, [call = h->call, args = std::move(args)](Component& target) { call(target, args); });
}

std::function<void()> Registry::Guarded(Component& c, std::function<void(Component&)> call) {
    // A weak handle, so a binding does not keep anything in the scene alive.
    auto ref = c.gameObject().handle();
    Component* target = &c;
    return [call = std::move(call), ref, target] {
        // The component may be gone while its object lives on: look for it among the living.
        auto alive = ref.lock();
        if (!alive || !*alive || (*alive)->destroyed()) return;
        for (const auto& c : (*alive)->components())
            if (c.get() == target && !target->isDestroyed()) {
                call(*target);
                return;
            }
    };
}

}  // namespace qh
