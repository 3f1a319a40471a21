#pragma once

namespace qh {

// Game controller state by physical control: the sticks (right and up positive, -1..1)
// and the face, shoulder and menu buttons (by position: south is A on most pads). The event pump writes it; the desktop
// input reads it under the names the game gave it (HardwareInput).
class Gamepad {
public:
    enum class Stick { LeftX, LeftY, RightX, RightY };
    enum class Button { South, East, West, North, LeftShoulder, RightShoulder, Back, Start, Count };
    // Values inside the dead zone read as 0, so a resting stick never hides the keyboard.
    static constexpr float kDeadZone = 0.15f;

    static void SetAxis(Stick stick, float value);
    static void SetButton(Button button, bool down);
    static void SetSouthButton(bool down) { SetButton(Button::South, down); }

    static float GetAxis(Stick stick);
    static bool GetButton(Button button);
    static bool GetButtonDown(Button button);  // went down this frame
    static bool GetButtonUp(Button button);    // went up this frame
    static bool GetSouthButton() { return GetButton(Button::South); }
    static bool GetSouthButtonDown() { return GetButtonDown(Button::South); }
    static bool GetSouthButtonUp() { return GetButtonUp(Button::South); }
};

}  // namespace qh
