/*
 * Carries out a component's requests by passing them to its owner's World, which holds the
 * routines and the list of delayed calls. Everything here but the destructor, typeName and a
 * disabled or destroyed component's active check goes through owner_, so it works only after
 * GameObject::AddComponent has set it.
 */
#include "platform/scene/Component.h"

#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace qh {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

// Under an inactive object only the flag changes; Wake and Deactivate are for objects active in
// the hierarchy. The flag is set first, so hooks run by either call already see the new state.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    owner_->world().TouchStructure();
    if (!owner_->activeInHierarchy()) return;
    if (enabled)
        owner_->world().Wake(this);
    else
        owner_->world().Deactivate(this);
}

const char* Component::typeName() const {
    const TypeInfo* info = Registry::Of(*this);
    return info ? info->name.c_str() : "";
}

RoutineId Component::StartRoutine(Routine routine) { return owner_->world().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { owner_->world().StopRoutine(this, id); }
void Component::StopAllRoutines() { owner_->world().StopRoutines(this); }

void Component::InvokeRaw(Thunk thunk, const void* method, std::size_t size, float seconds) {
    World::InvokeEntry e{};
    e.owner = this;
    e.thunk = thunk;
    e.size = size;
    // The member pointer is kept as raw bytes; Invoke asserts that it fits in 16, and its thunk
    // copies the bytes back to the right type.
    std::memcpy(e.method, method, size);
    e.due = Time::time() + static_cast<double>(seconds);
    owner_->world().invokes_.push_back(e);
}

void Component::CancelInvokeRaw(const void* method, std::size_t size) {
    // Cancelled entries lose their owner but stay in the list, so its size and order do not change
    // here.
    for (auto& e : owner_->world().invokes_)
        if (e.owner == this && e.size == size && std::memcmp(e.method, method, size) == 0) e.owner = nullptr;
}

void Component::CancelInvoke() {
    for (auto& e : owner_->world().invokes_)
        if (e.owner == this) e.owner = nullptr;
}

bool Component::IsInvoking() const {
    for (const auto& e : owner_->world().invokes_)
        if (e.owner == this) return true;
    return false;
}

}  // namespace qh
