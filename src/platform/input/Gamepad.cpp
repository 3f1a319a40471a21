/*
 * Keeps the last stick values and button states in one process-wide State that the setters write
 * and the getters read. A button's change is stamped with the current frame count, and the edge
 * getters compare that stamp with the count at the time of the call, so an edge expires by itself
 * when the frame advances.
 */
#include "platform/input/Gamepad.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"

namespace qh {
namespace {
struct ButtonState {
    bool held = false;
    std::int64_t downFrame = -1;
    std::int64_t upFrame = -1;
};
struct State {
    std::array<float, 4> axes{};
    std::array<ButtonState, static_cast<std::size_t>(Gamepad::Button::Count)> buttons{};
};
State& S() {
    static State s;
    return s;
}
// Starts afresh with the process (ProcessState::ResetAll).
const bool kResets = ProcessState::OnReset([] { S() = State{}; });
}  // namespace

void Gamepad::SetAxis(Stick stick, float value) {
    // Nothing rescales the range outside the dead zone: 0.14 is stored as 0, while 0.15 stays
    // 0.15.
    S().axes[static_cast<int>(stick)] = std::fabs(value) < kDeadZone ? 0.0f : Clamp(value, -1.0f, 1.0f);
}

ButtonState& Of(Gamepad::Button b) { return S().buttons[static_cast<std::size_t>(b)]; }

void Gamepad::SetButton(Button button, bool down) {
    ButtonState& s = Of(button);
    // Only a real change stamps an edge. A press and release within one frame leave both edges
    // true although held is false.
    if (down && !s.held) s.downFrame = Time::frameCount();
    if (!down && s.held) s.upFrame = Time::frameCount();
    s.held = down;
}

float Gamepad::GetAxis(Stick stick) { return S().axes[static_cast<int>(stick)]; }
bool Gamepad::GetButton(Button button) { return Of(button).held; }
bool Gamepad::GetButtonDown(Button button) { return Of(button).downFrame == Time::frameCount(); }
bool Gamepad::GetButtonUp(Button button) { return Of(button).upFrame == Time::frameCount(); }

}  // namespace qh
