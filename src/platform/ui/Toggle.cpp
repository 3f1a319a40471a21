/*
 * Keeps an on/off state and draws it; a release over the box flips it through SetIsOn, which
 * stores the value before invoking the event, so handlers already read the new state.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/UiDrawBuilder.h"
#include "platform/ui/UiFingerprint.h"

namespace qh {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(isOn_);
}

void Toggle::Fingerprint(UiFingerprint& f) const {
    f.Add(isOn_);
    f.Add(boxColor);
    f.Add(checkColor);
}

void Toggle::Draw(UiDrawBuilder& out, const UiDrawContext& ctx) const {
    const Rect& r = ctx.rect;
    out.FillRect(r, boxColor * ctx.tint);
    if (isOn_) {
        // A 40 by 30 box gets an inset of 6, leaving a 28 by 18 mark.
        const float inset = std::min(r.width, r.height) * 0.2f;
        out.FillRect({r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset}, checkColor * ctx.tint);
    }
}

void Toggle::OnPointerUp(const PointerEvent&, bool releasedOver) {
    if (releasedOver && interactable) SetIsOn(!isOn_);
}

}  // namespace qh
