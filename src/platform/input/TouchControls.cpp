/*
 * Serves axis reads from the registered on-screen controls and falls back to the hardware when
 * they give zero. All calls share one registry, which a process reset empties.
 */
#include "platform/input/TouchControls.h"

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

float TouchControls::GetAxis(std::string_view name) {
    const float v = Registry().GetAxis(name);
    // A control at rest and a missing control both give 0, so neither blocks the desktop devices.
    return v != 0.0f ? v : HardwareInput::GetAxis(name);
}

void TouchControls::RegisterVirtualAxis(VirtualAxis* axis) { Registry().RegisterAxis(axis); }
void TouchControls::UnregisterVirtualAxis(VirtualAxis* axis) { Registry().UnregisterAxis(axis); }
bool TouchControls::AxisExists(std::string_view name) { return Registry().AxisExists(name); }

}  // namespace qh
