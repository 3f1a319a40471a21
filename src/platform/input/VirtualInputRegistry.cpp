/*
 * Looks up axes and buttons by linear search over two small lists. Axes are borrowed pointers read
 * live, so a control changes its axis just by writing its value; buttons are owned here and
 * created on their first press.
 */
#include "platform/input/VirtualInputRegistry.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace qh {

void VirtualInputRegistry::RegisterAxis(VirtualAxis* axis) {
    // Null and repeated registrations are ignored. Registration order decides which non-zero axis
    // wins.
    if (axis && std::find(axes_.begin(), axes_.end(), axis) == axes_.end()) axes_.push_back(axis);
}

// Must happen before the axis is destroyed, since later lookups would follow the dangling pointer.
void VirtualInputRegistry::UnregisterAxis(VirtualAxis* axis) { std::erase(axes_, axis); }

bool VirtualInputRegistry::AxisExists(std::string_view name) const {
    return std::any_of(axes_.begin(), axes_.end(), [&](const VirtualAxis* a) { return a->name == name; });
}

float VirtualInputRegistry::GetAxis(std::string_view name) const {
    for (const VirtualAxis* a : axes_)
        if (a->value != 0.0f && a->name == name) return a->value;
    return 0.0f;
}

void VirtualInputRegistry::SetButtonDown(std::string_view name) {
    Button* b = const_cast<Button*>(FindButton(name));
    if (!b) {
        buttons_.push_back(Button{std::string(name)});
        // Taken after push_back, which may move the whole vector.
        b = &buttons_.back();
    }
    // Two fingers on one button count 1, 2, 1, 0: only the first press and the last release stamp
    // an edge.
    if (b->held++ == 0) b->downFrame = Time::frameCount();
}

void VirtualInputRegistry::SetButtonUp(std::string_view name) {
    Button* b = const_cast<Button*>(FindButton(name));
    // A release without a matching press must not push the count below zero.
    if (!b || b->held == 0) return;
    if (--b->held == 0) b->upFrame = Time::frameCount();
}

bool VirtualInputRegistry::GetButton(std::string_view name) const {
    const Button* b = FindButton(name);
    return b && b->held > 0;
}
bool VirtualInputRegistry::GetButtonDown(std::string_view name) const {
    const Button* b = FindButton(name);
    return b && b->downFrame == Time::frameCount();
}
bool VirtualInputRegistry::GetButtonUp(std::string_view name) const {
    const Button* b = FindButton(name);
    return b && b->upFrame == Time::frameCount();
}

const VirtualInputRegistry::Button* VirtualInputRegistry::FindButton(std::string_view name) const {
    for (const auto& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

void VirtualInputRegistry::Clear() {
    axes_.clear();
    buttons_.clear();
}

}  // namespace qh
