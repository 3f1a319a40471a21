/*
 * Each read asks two sources for the same name: the registry that on-screen controls write to, and
 * the hardware. Registration and the button setters touch the registry alone, and ResetAll clears
 * it.
 */
#include "platform/input/CrossPlatformInput.h"

#include "platform/core/ProcessState.h"
#include "platform/input/HardwareInput.h"
#include "platform/input/VirtualInputRegistry.h"

namespace qh {
namespace {
VirtualInputRegistry& Registry() {
    static VirtualInputRegistry registry;
    return registry;
}
// Starts afresh with the process (ProcessState::ResetAll).
const bool kResets = ProcessState::OnReset([] { Registry().Clear(); });
}  // namespace

// The two values are not added: an on-screen 0.3 hides a hardware 1, and the hardware is read only
// when the on-screen value is exactly 0.
float CrossPlatformInput::GetAxis(std::string_view name) {
    const float v = Registry().GetAxis(name);
    return v != 0.0f ? v : HardwareInput::GetAxis(name);
}
bool CrossPlatformInput::GetButton(std::string_view name) {
    return Registry().GetButton(name) || HardwareInput::GetButton(name);
}
// Each source is asked for its own press, with no check on whether the other already holds the
// button.
bool CrossPlatformInput::GetButtonDown(std::string_view name) {
    return Registry().GetButtonDown(name) || HardwareInput::GetButtonDown(name);
}
bool CrossPlatformInput::GetButtonUp(std::string_view name) {
    return Registry().GetButtonUp(name) || HardwareInput::GetButtonUp(name);
}

void CrossPlatformInput::RegisterVirtualAxis(VirtualAxis* axis) { Registry().RegisterAxis(axis); }
void CrossPlatformInput::UnregisterVirtualAxis(VirtualAxis* axis) { Registry().UnregisterAxis(axis); }
// Looks at registered axes only, so a name fed just by hardware does not count as existing.
bool CrossPlatformInput::AxisExists(std::string_view name) { return Registry().AxisExists(name); }
void CrossPlatformInput::SetButtonDown(std::string_view name) { Registry().SetButtonDown(name); }
void CrossPlatformInput::SetButtonUp(std::string_view name) { Registry().SetButtonUp(name); }

}  // namespace qh
