#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace qh {

class Component;

namespace detail {
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
// Offset from a component of dynamic type `have` to its `want` base, or kNotA. Found with
// one dynamic_cast per pair of types, then remembered (per thread, no locking).
std::ptrdiff_t CastOffset(const std::type_info& have, const std::type_info& want, const Component* sample,
                          const void* (*cast)(const Component*));
}  // namespace detail

// dynamic_cast for components without its cost on every call: GetComponent runs every frame.
// T may also be an interface a component implements. C is deduced (Component, as a rule) so
// that typeid needs the complete class only where this is used, as clang requires.
template <class T, class C>
T* ComponentAs(const C* c) {
    const std::type_info& have = typeid(*c);
    const Component* base = c;
    if constexpr (std::is_base_of_v<Component, T>)
        if (&have == &typeid(T)) return const_cast<T*>(static_cast<const T*>(base));
    const std::ptrdiff_t offset = detail::CastOffset(
        have, typeid(T), base, [](const Component* x) -> const void* { return dynamic_cast<const T*>(x); });
    if (offset == detail::kNotA) return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(base)) + offset);
}

}  // namespace qh
