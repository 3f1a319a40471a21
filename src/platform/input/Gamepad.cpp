#include "platform/input/Gamepad.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace qh {
namespace {
struct Control {
    std::string name;
    float axis = 0.0f;
    bool held = false;
    std::int64_t downFrame = -1;
    std::int64_t upFrame = -1;
};
std::vector<Control>& Controls() {
    static std::vector<Control> controls;
    return controls;
}
Control* Find(std::string_view name) {
    for (auto& c : Controls())
        if (c.name == name) return &c;
    return nullptr;
}
Control& Get(std::string_view name) {
    if (Control* c = Find(name)) return *c;
    Controls().push_back(Control{std::string(name)});
    return Controls().back();
}
}  // namespace

void Gamepad::SetAxis(std::string_view name, float value) {
    Get(name).axis = std::fabs(value) < kDeadZone ? 0.0f : Clamp(value, -1.0f, 1.0f);
}

void Gamepad::SetButton(std::string_view name, bool down) {
    Control& c = Get(name);
    if (down && !c.held) c.downFrame = Time::frameCount();
    if (!down && c.held) c.upFrame = Time::frameCount();
    c.held = down;
}

float Gamepad::GetAxis(std::string_view name) {
    const Control* c = Find(name);
    return c ? c->axis : 0.0f;
}
bool Gamepad::GetButton(std::string_view name) {
    const Control* c = Find(name);
    return c && c->held;
}
bool Gamepad::GetButtonDown(std::string_view name) {
    const Control* c = Find(name);
    return c && c->downFrame == Time::frameCount();
}
bool Gamepad::GetButtonUp(std::string_view name) {
    const Control* c = Find(name);
    return c && c->upFrame == Time::frameCount();
}
void Gamepad::ResetForTests() { Controls().clear(); }

}  // namespace qh
