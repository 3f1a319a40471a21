#pragma once
#include <string_view>

#include "platform/input/VirtualAxis.h"

namespace qh {

// The movement, jump and (under joystick control) look input: axes and buttons that
// on-screen controls register. A name no control feeds reads 0 / false, except that the
// desktop extras feed the same names (WASD/arrows, Space, right-button mouse look, the
// gamepad), which count whenever the on-screen value is 0.
class CrossPlatformInput {
public:
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);  // went down this frame
    static bool GetButtonUp(std::string_view name);    // went up this frame

    static void RegisterVirtualAxis(VirtualAxis* axis);
    static void UnregisterVirtualAxis(VirtualAxis* axis);
    static bool AxisExists(std::string_view name);
    static void SetButtonDown(std::string_view name);
    static void SetButtonUp(std::string_view name);
};

}  // namespace qh
