#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace qh {

class World;

// A value a field holds or a handler takes, as scene data and automation give it.
using Value = std::variant<bool, int, float, std::string, Vec3>;

std::string ToString(const Value& v);
bool AsBool(const Value& v);
int AsInt(const Value& v);
float AsFloat(const Value& v);

struct FieldInfo {
    std::string name;
    enum class Kind { Bool, Int, Float, String, Vec3 } kind;
    std::function<Value(const Component&)> get;
    std::function<void(Component&, const Value&)> set;
};

struct HandlerInfo {
    std::string name;
    int arity;
    std::function<void(Component&, const std::vector<Value>&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<Component*(GameObject&)> add;
    std::vector<FieldInfo> fields;
    std::vector<HandlerInfo> handlers;
    const FieldInfo* FindField(std::string_view field) const;
    const HandlerInfo* FindHandler(std::string_view handler) const;
};

template <class T>
class TypeBuilder;

// Type name → factory, settable fields and public handlers. Scenes, UI bindings and the
// automation "invoke" action all go through it.
class Registry {
public:
    template <class T>
    static TypeBuilder<T> Register(std::string name);
    // Null when no type has that name; asking is not an error (automation, queries).
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Of(const Component& c);
    // Adds a component by its type name; an unknown name is reported (UnknownNames) with
    // the asking place, and nothing is added.
    static Component* Add(GameObject& o, std::string_view typeName,
                          std::source_location where = std::source_location::current());
    // Sets a registered field by name; an unknown field is reported. False when it is unknown.
    static bool SetField(Component& c, std::string_view field, const Value& value,
                         std::source_location where = std::source_location::current());
    // "Type.Method": calls the handler on the first active component of that type,
    // objects that survive scene loads included. False with *error set when it cannot.
    static bool Call(World& world, std::string_view target, const std::vector<Value>& args, std::string* error);
    // Reports (and returns false) when "Type.Method" names no registered handler, for a
    // builder that binds a call made later through Call.
    static bool CheckHandler(std::string_view target, std::source_location where = std::source_location::current());
    // A handler bound by name to a UI event, for names that come from data; an unknown
    // handler is reported and the result is empty.
    static std::function<void()> Bind(Component& c, std::string_view handler, std::vector<Value> args = {},
                                      std::source_location where = std::source_location::current());
    // A member function of a component the builder holds, bound to a UI event: the compiler
    // checks the name. Like every bound handler it does nothing once the component is gone.
    template <class T, class C, class... P, class... A>
    requires std::derived_from<T, C> && std::derived_from<C, Component>
    static std::function<void()> Bind(T& c, void (C::*method)(P...), A... args) {
        return Guarded(c, [method, args...](Component& target) { (static_cast<T&>(target).*method)(args...); });
    }

private:
    static TypeInfo& Insert(TypeInfo info);
    static std::function<void()> Guarded(Component& c, std::function<void(Component&)> call);
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        return AddField<F>(
            std::move(name), [member](auto& c) -> auto& { return c.*member; });
    }
    // A field kept inside a member struct of T (a group of tuning or state values).
    template <class G, class F>
    TypeBuilder& Field(std::string name, G T::*group, F G::*member) {
        return AddField<F>(
            std::move(name), [ group, member ](auto& c) -> auto& { return (c.*group).*member; });
    }

    TypeBuilder& Handler(std::string name, void (T::*m)()) {
        info_->handlers.push_back(
            {std::move(name), 0, [m](Component& c, const std::vector<Value>&) { (static_cast<T&>(c).*m)(); }});
        return *this;
    }
    template <class A>
    TypeBuilder& Handler(std::string name, void (T::*m)(A)) {
        using Arg = std::decay_t<A>;
        info_->handlers.push_back({std::move(name), 1, [m](Component& c, const std::vector<Value>& args) {
                                       const Value v = args.empty() ? Value(0) : args[0];
                                       if constexpr (std::is_same_v<Arg, bool>)
                                           (static_cast<T&>(c).*m)(AsBool(v));
                                       else if constexpr (std::is_same_v<Arg, int>)
                                           (static_cast<T&>(c).*m)(AsInt(v));
                                       else if constexpr (std::is_same_v<Arg, float>)
                                           (static_cast<T&>(c).*m)(AsFloat(v));
                                       else
                                           (static_cast<T&>(c).*m)(ToString(v));
                                   }});
        return *this;
    }

private:
    template <class F, class Access>
    TypeBuilder& AddField(std::string name, Access access) {
        FieldInfo f;
        f.name = std::move(name);
        if constexpr (std::is_same_v<F, bool>)
            f.kind = FieldInfo::Kind::Bool;
        else if constexpr (std::is_same_v<F, int>)
            f.kind = FieldInfo::Kind::Int;
        else if constexpr (std::is_same_v<F, float>)
            f.kind = FieldInfo::Kind::Float;
        else if constexpr (std::is_same_v<F, std::string>)
            f.kind = FieldInfo::Kind::String;
        else if constexpr (std::is_same_v<F, Vec3>)
            f.kind = FieldInfo::Kind::Vec3;
        else
            static_assert(sizeof(F) == 0, "unsupported field type");
        f.get = [access](const Component& c) { return Value(access(static_cast<const T&>(c))); };
        f.set = [access](Component& c, const Value& v) {
            F& dst = access(static_cast<T&>(c));
            if constexpr (std::is_same_v<F, bool>)
                dst = AsBool(v);
            else if constexpr (std::is_same_v<F, int>)
                dst = AsInt(v);
            else if constexpr (std::is_same_v<F, float>)
                dst = AsFloat(v);
            else if constexpr (std::is_same_v<F, std::string>)
                dst = ToString(v);
            else if (auto* p = std::get_if<Vec3>(&v))
                dst = *p;
        };
        info_->fields.push_back(std::move(f));
        return *this;
    }

    TypeInfo* info_;
};

template <class T>
TypeBuilder<T> Registry::Register(std::string name) {
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.add = [](GameObject& o) -> Component* { return o.AddComponent<T>(); };
    return TypeBuilder<T>(Insert(std::move(info)));
}

}  // namespace qh
