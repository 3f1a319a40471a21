#pragma once
#include <string_view>

namespace qh {

// Game controller state by name: left stick "Horizontal"/"Vertical", right stick
// "Horizontal1"/"Vertical1" (right and up positive, -1..1), south button "Jump".
// The event pump writes it; the desktop input reads it.
class Gamepad {
public:
    // Values inside the dead zone read as 0, so a resting stick never hides the keyboard.
    static constexpr float kDeadZone = 0.15f;

    static void SetAxis(std::string_view name, float value);
    static void SetButton(std::string_view name, bool down);

    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);  // went down this frame
    static bool GetButtonUp(std::string_view name);    // went up this frame
    static void ResetForTests();
};

}  // namespace qh
