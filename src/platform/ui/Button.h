#pragma once
#include "platform/ui/UiElement.h"
#include "platform/ui/UiEvent.h"

namespace qh {

// Clicks when a pointer that went down on it goes up over it. onDown and onUp report
// press and release (held buttons such as run and drop); hidden or disabled while held,
// it lets go as a lifted finger would (onUp, no click). While not interactable it is
// drawn dimmed and ignores presses, but still covers what lies beneath. Its colours tint
// the graphics of its object and of everything below it.
class Button : public UiElement {
public:
    bool interactable = true;
    Vec4 normalColor{1.0f};
    Vec4 pressedColor{1.0f, 0.85f, 0.5f, 1.0f};  // lit warm while held: pressed, not greyed like a disabled one
    Vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

    UiEvent<> onClick;
    UiEvent<> onDown;
    UiEvent<> onUp;

    bool pressed() const { return pressCount_ > 0; }

    void Fingerprint(UiFingerprint& f) const override;
    bool IsRaycastTarget() const override { return true; }
    bool HandlesPointer() const override { return true; }
    Vec4 SubtreeTint() const override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool releasedOver) override;
    void OnPointerCancel(int id) override;
    void OnDisable() override;

private:
    void LetGo();
    int pressCount_ = 0;
};

}  // namespace qh
