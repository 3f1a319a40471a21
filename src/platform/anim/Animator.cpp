/*
 * Holds the named parameters through which game code steers a rig. The rig comes from its name in
 * Awake or Start, or from SetRig; it declares its parameters in Attach and reads them when
 * LateUpdate advances it. Setters, getters and triggers all go through Find, which returns null on
 * a miss, so callers must check it.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

namespace qh {

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Awake() { MakeNamedRig(); }

void Animator::Start() { MakeNamedRig(); }

void Animator::MakeNamedRig() {
    // A rig already set wins over the name. triedRig_ keeps Start from repeating the warning for a
    // name that failed in Awake, while a name changed in between is tried.
    if (rig_ || rig.empty() || rig == triedRig_) return;
    triedRig_ = rig;
    if (auto made = AnimRig::Create(rig))
        SetRig(std::move(made));
    else
        Debug::LogWarning("Animator on " + gameObject().name + ": no rig named '" + rig + "'");
}

void Animator::LateUpdate() {
    if (rig_) rig_->Advance(*this, Time::deltaTime());
}

void Animator::SetRig(std::unique_ptr<AnimRig> newRig) {
    // Stored before Attach, so GetRig already returns the new rig there. Parameters declared by an
    // earlier rig stay in the list.
    rig_ = std::move(newRig);
    if (rig_) rig_->Attach(*this);
}

// The kind must match too: SetFloat on a bool parameter counts as missing and changes nothing. The
// pointer goes into parameters_, so a later Declare may invalidate it.
Animator::Parameter* Animator::Find(std::string_view name, Kind kind) const {
    for (Parameter& p : parameters_)
        if (p.kind == kind && p.name == name) return &p;
    WarnMissing(name);
    return nullptr;
}

void Animator::WarnMissing(std::string_view name) const {
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.emplace_back(name);
    Debug::LogWarning("Animator on " + gameObject().name + ": parameter '" + std::string(name) + "' does not exist");
}

void Animator::Declare(std::string_view name, Kind kind, float initial) {
    for (Parameter& p : parameters_)
        if (p.name == name) {
            // Declaring a name again resets it in place, so names stay unique across kinds.
            p.kind = kind;
            p.value = initial;
            return;
        }
    parameters_.push_back({std::string(name), kind, initial});
}

void Animator::DeclareBool(std::string_view name, bool initial) { Declare(name, Kind::Bool, initial ? 1.0f : 0.0f); }
void Animator::DeclareFloat(std::string_view name, float initial) { Declare(name, Kind::Float, initial); }
void Animator::DeclareTrigger(std::string_view name) { Declare(name, Kind::Trigger, 0.0f); }

bool Animator::HasParameter(std::string_view name) const {
    return std::any_of(parameters_.begin(), parameters_.end(), [&](const Parameter& p) { return p.name == name; });
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name, Kind::Bool)) p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, Kind::Bool);
    return p && p->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Find(name, Kind::Float)) p->value = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name, Kind::Float);
    return p ? p->value : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, Kind::Trigger)) p->value = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, Kind::Trigger)) p->value = 0.0f;
}

// Two SetTrigger calls before this one still give a single true, because the value is a flag and
// not a count.
bool Animator::ConsumeTrigger(std::string_view name) {
    Parameter* p = Find(name, Kind::Trigger);
    if (!p || p->value == 0.0f) return false;
    p->value = 0.0f;
    return true;
}

}  // namespace qh
