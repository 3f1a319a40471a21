#pragma once
#include <string_view>

#include "platform/input/VirtualAxis.h"

namespace qh {

// The on-screen control package's input (the look axes under swipe control): the value
// of the first registered control of a name that is not zero. With no control registered
// under the name, or all of them at rest, it reads the hardware axis of that name (the
// desktop extras), which is 0 when nothing is pressed.
class TouchControls {
public:
    static float GetAxis(std::string_view name);

    static void RegisterVirtualAxis(VirtualAxis* axis);
    static void UnregisterVirtualAxis(VirtualAxis* axis);
    static bool AxisExists(std::string_view name);
};

}  // namespace qh
