/*
 * Keeps a value inside a range and draws it as a bar. Setters, range changes and pointer events
 * all end in Apply, the one place that clamps, stores and notifies.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/ui/UiDrawBuilder.h"
#include "platform/ui/UiFingerprint.h"

namespace qh {

// NaN is dropped because clamping can't bring it into the range. An unchanged value returns before
// the event, so a listener that sets the same value again doesn't loop.
void Slider::Apply(float v, bool notify) {
    if (std::isnan(v)) return;
    v = Clamp(v, min_, max_);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Apply(v, true); }
void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

void Slider::SetMinValue(float v) {
    if (std::isnan(v)) return;
    min_ = v;
    // The range must stay ordered for the clamp in Apply. Setting the minimum to 5 on a 0..1 range
    // gives 5..5 and moves the value to 5.
    if (max_ < min_) max_ = min_;
    Apply(value_, true);
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v)) return;
    max_ = v;
    if (min_ > max_) min_ = max_;
    Apply(value_, true);
}

// An empty range reads as 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::Fingerprint(UiFingerprint& f) const {
    f.Add(normalizedValue());
    f.Add(showHandle);
    f.Add(backgroundColor);
    f.Add(fillColor);
    f.Add(handleColor);
}

void Slider::Draw(UiDrawBuilder& out, const UiDrawContext& ctx) const {
    const Rect& r = ctx.rect;
    const float t = normalizedValue();
    out.FillRect(r, backgroundColor * ctx.tint);
    out.FillRect({r.x, r.y, r.width * t, r.height}, fillColor * ctx.tint);
    if (showHandle) {
        const float w = std::max(r.height * 0.6f, 6.0f * ctx.scale);
        const float h = r.height * 1.6f;
        out.FillRect({r.x + r.width * t - w * 0.5f, r.center().y - h * 0.5f, w, h}, handleColor * ctx.tint);
    }
}

void Slider::SetFromPointer(const PointerEvent& e) {
    if (!interactable || e.rect.width <= 0.0f) return;
    const float t = Clamp01((e.position.x - e.rect.x) / e.rect.width);
    SetValue(min_ + t * (max_ - min_));
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e); }
void Slider::OnPointerDrag(const PointerEvent& e) { SetFromPointer(e); }

}  // namespace qh
