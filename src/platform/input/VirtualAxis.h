#pragma once
#include <string>

namespace qh {

// One control's contribution to a named axis. The control owns it and registers it with
// an input provider while the control is enabled.
struct VirtualAxis {
    std::string name;
    float value = 0.0f;
};

}  // namespace qh
