#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qh {

// Slots for playing voices, addressed by ids that go stale when the slot is released, so
// a source holding an old id can never reach the sound that reused its slot.
// Id = generation << 16 | slot index; never 0.
template <class T>
class VoicePool {
public:
    using Id = std::uint32_t;

    // maxSlots 0: the pool grows as needed.
    explicit VoicePool(std::size_t initialSlots = 0, std::size_t maxSlots = 0)
        : slots_(initialSlots), maxSlots_(maxSlots) {}

    std::pair<Id, T*> Acquire() {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (!slots_[i].used) return Use(i);
        if ((maxSlots_ && slots_.size() >= maxSlots_) || slots_.size() >= 0xFFFF) return {0, nullptr};
        slots_.emplace_back();
        return Use(slots_.size() - 1);
    }

    T* Get(Id id) {
        Slot* s = Find(id);
        return s ? &s->value : nullptr;
    }
    const T* Get(Id id) const { return const_cast<VoicePool*>(this)->Get(id); }

    void Release(Id id) {
        if (Slot* s = Find(id)) {
            s->used = false;
            if (++s->generation == 0) s->generation = 1;
            --active_;
        }
    }

    template <class F>
    void ForEachActive(F&& f) {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].used) f(IdOf(i), slots_[i].value);
    }
    // Every slot, used or not: for set-up and tear-down of what a slot owns.
    template <class F>
    void ForEachSlot(F&& f) {
        for (auto& s : slots_) f(s.value);
    }

    int active() const { return active_; }
    std::size_t size() const { return slots_.size(); }

private:
    struct Slot {
        T value{};
        std::uint16_t generation = 1;
        bool used = false;
    };
    Id IdOf(std::size_t i) const { return (static_cast<Id>(slots_[i].generation) << 16) | static_cast<Id>(i); }
    std::pair<Id, T*> Use(std::size_t i) {
        slots_[i].used = true;
        ++active_;
        return {IdOf(i), &slots_[i].value};
    }
    Slot* Find(Id id) {
        const std::size_t i = id & 0xFFFF;
        if (id == 0 || i >= slots_.size()) return nullptr;
        Slot& s = slots_[i];
        return s.used && s.generation == (id >> 16) ? &s : nullptr;
    }

    std::vector<Slot> slots_;
    std::size_t maxSlots_;
    int active_ = 0;
};

}  // namespace qh
