#include "platform/input/Gamepad.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace qh {
namespace {
struct State {
    std::array<float, 4> axes{};
    bool held = false;
    std::int64_t downFrame = -1;
    std::int64_t upFrame = -1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Gamepad::SetAxis(Stick stick, float value) {
    S().axes[static_cast<int>(stick)] = std::fabs(value) < kDeadZone ? 0.0f : Clamp(value, -1.0f, 1.0f);
}

void Gamepad::SetSouthButton(bool down) {
    State& s = S();
    if (down && !s.held) s.downFrame = Time::frameCount();
    if (!down && s.held) s.upFrame = Time::frameCount();
    s.held = down;
}

float Gamepad::GetAxis(Stick stick) { return S().axes[static_cast<int>(stick)]; }
bool Gamepad::GetSouthButton() { return S().held; }
bool Gamepad::GetSouthButtonDown() { return S().downFrame == Time::frameCount(); }
bool Gamepad::GetSouthButtonUp() { return S().upFrame == Time::frameCount(); }
void Gamepad::ResetForTests() { S() = State{}; }

}  // namespace qh
