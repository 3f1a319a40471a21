#pragma once
#include <string_view>

namespace qh {

// The desktop's own devices under the virtual input names: "Horizontal"/"Vertical" from
// WASD and the arrow keys, then the left stick; "Horizontal1"/"Vertical1" from the mouse
// moved with the right button held (pixels, up positive), then the right stick; "Jump"
// from Space and the gamepad's south button.
class HardwareInput {
public:
    // A full right-stick tilt turns the view like this many pixels of mouse per frame.
    static constexpr float kStickLookPixels = 8.0f;

    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};

}  // namespace qh
