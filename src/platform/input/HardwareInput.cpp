/*
 * Answers queries for the game's virtual names by matching them against the stored bindings and
 * reading the keyboard, mouse and gamepad. For an axis the keys or the mouse come first, and the
 * stick counts only while they give zero. A jump query accepts either device. A name that matches
 * no binding reads as 0 or false.
 */
#include "platform/input/HardwareInput.h"

#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/Pointers.h"

namespace qh {
namespace {
struct KeyPair {
    std::string_view positive[2];
    std::string_view negative[2];
};
constexpr KeyPair kMoveXKeys{{"d", "right"}, {"a", "left"}};
constexpr KeyPair kMoveYKeys{{"w", "up"}, {"s", "down"}};
constexpr std::string_view kJumpKey = "space";

HardwareBindings& Names() {
    static HardwareBindings names;
    return names;
}

// An unset binding is empty, and without the first test an empty name would match it.
bool Is(std::string_view name, const std::string& bound) { return !bound.empty() && name == bound; }

float KeyValue(const KeyPair& k) {
    float v = 0.0f;
    for (auto key : k.positive)
        if (Input::GetKey(key)) v += 1.0f;
    for (auto key : k.negative)
        if (Input::GetKey(key)) v -= 1.0f;
    // D and right together sum to 2 and are cut to 1; D and A cancel to 0, which lets the stick
    // through.
    return v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
}

float KeysThenStick(const KeyPair& keys, Gamepad::Stick stick) {
    if (float v = KeyValue(keys); v != 0.0f) return v;
    return Gamepad::GetAxis(stick);
}

float MouseThenStick(float mouse, Gamepad::Stick stick) {
    if (mouse != 0.0f) return mouse;
    // Both sources must share the mouse's unit, pixels per frame: a half tilt gives 0.5 * 8 = 4.
    return Gamepad::GetAxis(stick) * HardwareInput::kStickLookPixels;
}
}  // namespace

void HardwareInput::SetBindings(HardwareBindings names) { Names() = std::move(names); }

float HardwareInput::GetAxis(std::string_view name) {
    const HardwareBindings& n = Names();
    if (Is(name, n.moveX)) return KeysThenStick(kMoveXKeys, Gamepad::Stick::LeftX);
    if (Is(name, n.moveY)) return KeysThenStick(kMoveYKeys, Gamepad::Stick::LeftY);
    if (Is(name, n.lookX)) return MouseThenStick(Pointers::mouseLookDelta().x, Gamepad::Stick::RightX);
    // Mouse y grows downwards, so it is negated to match the stick's up-positive axis.
    if (Is(name, n.lookY)) return MouseThenStick(-Pointers::mouseLookDelta().y, Gamepad::Stick::RightY);
    return 0.0f;
}

bool HardwareInput::GetButton(std::string_view name) {
    return Is(name, Names().jump) && (Input::GetKey(kJumpKey) || Gamepad::GetSouthButton());
}
bool HardwareInput::GetButtonDown(std::string_view name) {
    return Is(name, Names().jump) && (Input::GetKeyDown(kJumpKey) || Gamepad::GetSouthButtonDown());
}
bool HardwareInput::GetButtonUp(std::string_view name) {
    return Is(name, Names().jump) && (Input::GetKeyUp(kJumpKey) || Gamepad::GetSouthButtonUp());
}

}  // namespace qh
