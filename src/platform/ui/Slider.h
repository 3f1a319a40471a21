#pragma once
#include "platform/ui/UiElement.h"
#include "platform/ui/UiEvent.h"

namespace qh {

// A horizontal bar from minValue (left) to maxValue (right). The value always lies in the
// range, also after the range changes. Pressing or dragging on it sets the value from
// the pointer's position. Drawn as a background, a fill up to the value and a handle.
class Slider : public UiElement {
public:
    bool interactable = true;
    bool showHandle = true;
    Vec4 backgroundColor{0.15f, 0.15f, 0.15f, 0.8f};
    Vec4 fillColor{0.85f, 0.85f, 0.85f, 1.0f};
    Vec4 handleColor{1.0f};

    UiEvent<float> onValueChanged;  // after any change of the value

    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float normalizedValue() const;

    void Fingerprint(UiFingerprint& f) const override;
    void Draw(UiDrawBuilder& out, const UiDrawContext& ctx) const override;
    bool IsRaycastTarget() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;

private:
    void Apply(float v, bool notify);
    void SetFromPointer(const PointerEvent& e);
    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
};

}  // namespace qh
