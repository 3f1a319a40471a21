/*
 * Turns one JSON step into input or a widget change, and lists the visible UI for the state dump.
 * ApplyInputAction tests for its action keys in a fixed order and runs the first it finds. Tap,
 * press, release and look go through Pointers, axis and button through the virtual input, while
 * slider and toggle set the widget directly. Held presses and script axes live in function
 * statics, so they last from one step to the next and belong to no particular World.
 */
#include "app/ScriptInputActions.h"

#include <deque>
#include <map>
#include <set>

#include "platform/input/CrossPlatformInput.h"
#include "platform/input/Pointers.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/World.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTree.h"

namespace qh {
namespace {
using nlohmann::json;

// Automation pointers keep clear of mouse (-1) and finger ids.
constexpr int kTapPointer = 1000;
// Held presses count up from here, so none shares an id with a tap or with another held press.
constexpr int kFirstHeldPointer = 1001;

// What a later release needs: the pointer's id and the point where it went down.
struct Held {
    int id;
    Vec2 at;
};
// Keyed by the name in the step. A release looks here and not in the world, so it still works when
// the object has moved or gone since the press.
std::map<std::string, Held>& HeldPointers() {
    static std::map<std::string, Held> held;
    return held;
}

// Creates the axis at 0 on first use and finds it by name after that. One name gives one object,
// so a later step changes the value of the axis already registered.
VirtualAxis& ScriptAxis(const std::string& name) {
    static std::deque<VirtualAxis> axes;  // stable addresses for the registries
    for (auto& a : axes)
        if (a.name == name) return a;
    axes.push_back(VirtualAxis{name, 0.0f});
    return axes.back();
}

// True for the same object or for an ancestor and descendant either way round: a named button may
// take the press through its child, or a named child through its parent. Siblings do not count.
bool Related(const GameObject& a, const GameObject& b) {
    return &a == &b || a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

// The active object of that name with the point a finger would press; empty error when found.
GameObject* Target(World& world, const std::string& name, Vec2& centre, std::string& error) {
    GameObject* o = world.Find(name);
    if (!o) {
        error = "no active object named '" + name + "'";
        return nullptr;
    }
    centre = UiTree::NodeOf(*o).rect.center();
    return o;
}

// Empty when the object that would handle a press at this point is the wanted one or related to
// it. The handler decides, not what is drawn on top; the topmost object only serves to word the
// message.
std::string CoveredError(const UiSystem& ui, const GameObject& wanted, Vec2 at) {
    const UiElement* handler = ui.HandlerAt(at);
    if (handler && Related(handler->gameObject(), wanted)) return {};
    const GameObject* top = ui.TopmostAt(at);
    return "the centre of '" + wanted.name + "' (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") " +
           (top ? "is covered by '" + top->name + "'" : "has no widget that takes presses");
}

// A missing object and an object without a T give the same error; `kind` is only the word used for
// T in it.
template <class T>
T* WidgetNamed(World& world, const std::string& name, const char* kind, std::string& error) {
    GameObject* o = world.Find(name);
    T* w = o ? o->GetComponent<T>() : nullptr;
    if (!w) error = "no active " + std::string(kind) + " named '" + name + "'";
    return w;
}
}  // namespace

// Clears `error` first, because a false with an empty `error` tells the caller that the step
// belongs to someone else. A step with both "tap" and "release" only taps.
bool ApplyInputAction(World& world, const json& step, std::string& error) {
    error.clear();
    // The key must exist: operator[] on a const json is undefined for a missing one, so each use
    // follows a contains() check.
    auto text = [&](const char* key) { return step[key].is_string() ? step[key].get<std::string>() : std::string(); };

    if (step.contains("tap") || step.contains("press")) {
        const bool tap = step.contains("tap");
        const std::string name = text(tap ? "tap" : "press");
        auto* ui = world.GetService<UiSystem>();
        // The comma operator sets the message and then returns false; the other failures below use
        // the same form.
        if (!ui) return error = "there is no UI", false;
        Vec2 at;
        GameObject* o = Target(world, name, at, error);
        if (!o) return false;
        error = CoveredError(*ui, *o, at);
        // The press goes down the real pointer path even when covered, as a finger would.
        if (tap) {
            // Down and up come in one call, so the same id can serve for every tap.
            Pointers::Down(kTapPointer, at);
            Pointers::Up(kTapPointer, at);
        } else {
            auto& held = HeldPointers();
            // A second press of the same name lifts the first pointer; otherwise its id would be
            // overwritten in the map and no release could reach it.
            if (auto it = held.find(name); it != held.end()) Pointers::Up(it->second.id, it->second.at);
            static int nextId = kFirstHeldPointer;
            const int id = nextId++;
            held[name] = {id, at};
            Pointers::Down(id, at);
        }
        // A covered press reports failure here although its pointer events have already been sent.
        return error.empty();
    }
    if (step.contains("release")) {
        const std::string name = text("release");
        auto& held = HeldPointers();
        auto it = held.find(name);
        if (it == held.end()) return error = "'" + name + "' is not pressed", false;
        // Copied because erase() invalidates the iterator.
        const Held h = it->second;
        held.erase(it);
        Pointers::Up(h.id, h.at);
        return true;
    }
    if (step.contains("axis")) {
        // Checked before ScriptAxis, so a malformed step creates no axis.
        if (!step.contains("value") || !step["value"].is_number())
            return error = "\"axis\" needs a number \"value\"", false;
        VirtualAxis& axis = ScriptAxis(text("axis"));
        axis.value = step["value"].get<float>();
        // Held until changed, on both providers, so it steers under either control type.
        CrossPlatformInput::RegisterVirtualAxis(&axis);
        TouchControls::RegisterVirtualAxis(&axis);
        return true;
    }
    if (step.contains("button")) {
        const std::string name = text("button");
        CrossPlatformInput::SetButtonDown(name);
        CrossPlatformInput::SetButtonUp(name);
        return true;
    }
    if (step.contains("look")) {
        const json& l = step["look"];
        // The order matters: l[0] and l[1] are only read once l is known to be an array of two.
        if (!l.is_array() || l.size() != 2 || !l[0].is_number() || !l[1].is_number())
            return error = "\"look\" needs [dx, dy]", false;
        Pointers::MouseLook({l[0].get<float>(), l[1].get<float>()});
        return true;
    }
    if (step.contains("slider")) {
        if (!step.contains("value") || !step["value"].is_number())
            return error = "\"slider\" needs a number \"value\"", false;
        Slider* s = WidgetNamed<Slider>(world, text("slider"), "slider", error);
        if (!s) return false;
        // No pointer is involved, so a covered slider can be set too; the same goes for a toggle.
        s->SetValue(step["value"].get<float>());
        return true;
    }
    if (step.contains("toggle")) {
        if (!step.contains("on") || !step["on"].is_boolean()) return error = "\"toggle\" needs a boolean \"on\"", false;
        Toggle* t = WidgetNamed<Toggle>(world, text("toggle"), "toggle", error);
        if (!t) return false;
        t->SetIsOn(step["on"].get<bool>());
        return true;
    }
    // No action key matched, and `error` is still empty from the start.
    return false;
}

// A name shared by several objects is listed once, at its first visit. Without a UI the result is
// an empty array, not null.
json VisibleUi(World& world) {
    json names = json::array();
    const auto* ui = world.GetService<UiSystem>();
    if (!ui) return names;
    std::set<std::string> seen;
    ui->ForEachVisible([&](GameObject& o) {
        if (seen.insert(o.name).second) names.push_back(o.name);
    });
    return names;
}

}  // namespace qh
