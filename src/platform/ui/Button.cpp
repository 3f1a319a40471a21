#include "platform/ui/Button.h"

#include "platform/ui/UiFingerprint.h"

namespace qh {

void Button::Fingerprint(UiFingerprint& f) const { f.Add(SubtreeTint()); }

Vec4 Button::SubtreeTint() const {
    if (!interactable) return disabledColor;
    return pressCount_ > 0 ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable) return;
    if (pressCount_++ == 0) onDown.Invoke();
}

void Button::OnPointerUp(const PointerEvent&, bool releasedOver) {
    if (pressCount_ == 0) return;  // the press came while it was not interactable
    const bool last = --pressCount_ == 0;
    if (last) onUp.Invoke();
    if (releasedOver && interactable) onClick.Invoke();
}

void Button::OnPointerCancel(int) {
    if (pressCount_ > 0 && --pressCount_ == 0) onUp.Invoke();
}

void Button::OnDisable() { LetGo(); }

void Button::LetGo() {
    if (pressCount_ == 0) return;
    pressCount_ = 0;
    // An object being destroyed has no one left to tell: its scene is going with it.
    if (!gameObject().destroyed()) onUp.Invoke();
}

}  // namespace qh
