#include "platform/ui/TouchButton.h"

#include "platform/input/CrossPlatformInput.h"
#include "platform/ui/UiFingerprint.h"

namespace qh {

// The virtual button is global: one destroyed while held must not stay down.
TouchButton::~TouchButton() { OnDisable(); }

void TouchButton::OnDisable() {
    while (pointers_ > 0) ReleaseOne();
}

void TouchButton::ReleaseOne() {
    --pointers_;
    CrossPlatformInput::SetButtonUp(buttonName);
}

void TouchButton::Fingerprint(UiFingerprint&) const {}

void TouchButton::OnPointerDown(const PointerEvent&) {
    ++pointers_;
    CrossPlatformInput::SetButtonDown(buttonName);
}

void TouchButton::OnPointerUp(const PointerEvent&, bool) {
    if (pointers_ > 0) ReleaseOne();
}

void TouchButton::OnPointerCancel(int) {
    if (pointers_ > 0) ReleaseOne();
}

}  // namespace qh
