#pragma once

namespace qh {

// Game controller state by physical control: the sticks (right and up positive, -1..1)
// and the south button. The event pump writes it; the desktop input reads it under the
// names the game gave it (HardwareInput).
class Gamepad {
public:
    enum class Stick { LeftX, LeftY, RightX, RightY };
    // Values inside the dead zone read as 0, so a resting stick never hides the keyboard.
    static constexpr float kDeadZone = 0.15f;

    static void SetAxis(Stick stick, float value);
    static void SetSouthButton(bool down);

    static float GetAxis(Stick stick);
    static bool GetSouthButton();
    static bool GetSouthButtonDown();  // went down this frame
    static bool GetSouthButtonUp();    // went up this frame
    static void ResetForTests();
};

}  // namespace qh
