#pragma once
#include <string>
#include <string_view>

namespace qh {

// The virtual input names the desktop's devices feed; the game gives them at start-up
// (the runtime knows no command names of its own). Until then the devices feed nothing.
struct HardwareBindings {
    std::string moveX, moveY;  // WASD and the arrow keys, then the left stick
    std::string lookX, lookY;  // the mouse moved with the right button held (pixels, up positive), then the right stick
    std::string jump;          // Space and the gamepad's south button
};

// The desktop's own devices under the game's virtual input names.
class HardwareInput {
public:
    // A full right-stick tilt turns the view like this many pixels of mouse per frame.
    static constexpr float kStickLookPixels = 8.0f;

    static void SetBindings(HardwareBindings names);

    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};

}  // namespace qh
