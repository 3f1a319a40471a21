#include "platform/input/HardwareInput.h"

#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/Pointers.h"

namespace qh {
namespace {
struct KeyAxis {
    std::string_view axis;
    std::string_view positive[2];
    std::string_view negative[2];
};
constexpr KeyAxis kKeyAxes[] = {
    {"Horizontal", {"d", "right"}, {"a", "left"}},
    {"Vertical", {"w", "up"}, {"s", "down"}},
};
constexpr std::string_view kJumpKey = "space";

float KeyValue(const KeyAxis& k) {
    float v = 0.0f;
    for (auto key : k.positive)
        if (Input::GetKey(key)) v += 1.0f;
    for (auto key : k.negative)
        if (Input::GetKey(key)) v -= 1.0f;
    return v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
}
}  // namespace

float HardwareInput::GetAxis(std::string_view name) {
    for (const auto& k : kKeyAxes)
        if (k.axis == name)
            if (float v = KeyValue(k); v != 0.0f) return v;
    if (name == "Horizontal1" || name == "Vertical1") {
        const Vec2 mouse = Pointers::mouseLookDelta();
        const float v = name == "Horizontal1" ? mouse.x : -mouse.y;
        if (v != 0.0f) return v;
        return Gamepad::GetAxis(name) * kStickLookPixels;
    }
    return Gamepad::GetAxis(name);
}

bool HardwareInput::GetButton(std::string_view name) {
    return (name == "Jump" && Input::GetKey(kJumpKey)) || Gamepad::GetButton(name);
}
bool HardwareInput::GetButtonDown(std::string_view name) {
    return (name == "Jump" && Input::GetKeyDown(kJumpKey)) || Gamepad::GetButtonDown(name);
}
bool HardwareInput::GetButtonUp(std::string_view name) {
    return (name == "Jump" && Input::GetKeyUp(kJumpKey)) || Gamepad::GetButtonUp(name);
}

}  // namespace qh
