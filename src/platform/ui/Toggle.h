#pragma once
#include "platform/ui/UiElement.h"
#include "platform/ui/UiEvent.h"

namespace qh {

// An on/off box; a click flips it. Drawn as a box with a check mark while on.
class Toggle : public UiElement {
public:
    bool interactable = true;
    Vec4 boxColor{0.15f, 0.15f, 0.15f, 0.8f};
    Vec4 checkColor{1.0f};

    UiEvent<bool> onValueChanged;  // after any change of isOn

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void Fingerprint(UiFingerprint& f) const override;
    void Draw(UiDrawBuilder& out, const UiDrawContext& ctx) const override;
    bool IsRaycastTarget() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void OnPointerUp(const PointerEvent& e, bool releasedOver) override;

private:
    bool isOn_ = false;
};

}  // namespace qh
