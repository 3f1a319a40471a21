#pragma once
#include "platform/ui/UiElement.h"

namespace qh {

// A filled rectangle (plain panels are Images). The fill amount shows a part of it:
// from the left for Horizontal, clockwise from the top for Radial360.
class Image : public UiElement {
public:
    enum FillMethod { None, Horizontal, Radial360 };

    Vec4 color{1.0f};
    FillMethod fillMethod = None;
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

    void Fingerprint(UiFingerprint& f) const override;
    void Draw(UiDrawBuilder& out, const UiDrawContext& ctx) const override;
    bool IsRaycastTarget() const override { return raycastTarget; }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace qh
