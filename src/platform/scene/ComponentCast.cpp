/*
 * Remembers, per thread, how far a base or interface lies from the Component part of an object.
 * ComponentAs asks CastOffset, which looks the pair of types up in a small hash table and runs the
 * real cast only on a miss. This works because all objects of one dynamic type share one layout.
 */
#include "platform/scene/ComponentCast.h"

#include <cstdint>
#include <functional>

namespace qh::detail {
namespace {

struct Entry {
    const std::type_info* have = nullptr;
    const std::type_info* want = nullptr;
    std::ptrdiff_t offset = 0;
};
constexpr std::size_t kSlots = 1024;  // power of two; a few hundred pairs in practice

std::size_t SlotOf(const std::type_info* have, const std::type_info* want) {
    const auto h =
        reinterpret_cast<std::uintptr_t>(have) * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<std::uintptr_t>(want);
    return static_cast<std::size_t>(h ^ (h >> 29)) & (kSlots - 1);
}

}  // namespace

std::ptrdiff_t CastOffset(const std::type_info& have, const std::type_info& want, const Component* sample,
                          const void* (*cast)(const Component*)) {
    thread_local Entry table[kSlots];
    std::size_t i = SlotOf(&have, &want);
    // Looks at up to 16 neighbouring slots, wrapping at the end: from 1020 it visits 1020 to 1023,
    // then 0 to 11. Entries are not removed, so the first empty slot proves the pair is new.
    for (std::size_t probe = 0; probe < 16; ++probe, i = (i + 1) & (kSlots - 1)) {
        Entry& e = table[i];
        if (e.have == &have && e.want == &want) return e.offset;
        if (e.have) continue;
        const void* base = cast(sample);
        // A failed cast is stored too, as kNotA, so asking again for a missing type is just as
        // cheap.
        e = {&have, &want, base ? static_cast<const char*>(base) - reinterpret_cast<const char*>(sample) : kNotA};
        return e.offset;
    }
    const void* base = cast(sample);  // a crowded neighbourhood: answer without remembering
    return base ? static_cast<const char*>(base) - reinterpret_cast<const char*>(sample) : kNotA;
}

}  // namespace qh::detail
