#pragma once
#include <string>

#include "platform/ui/UiElement.h"

namespace qh {

// A label in DejaVu Sans (Latin, Latin-1, Latin Extended-A, Cyrillic), UTF-8.
// Lines break at '\n' and, with wrap on, between words that would overflow the
// rectangle. The block is centred vertically in the rectangle.
class Text : public UiElement {
public:
    enum Align { Left, Center, Right };

    std::string text;
    float fontSize = 28.0f;  // reference units
    Vec4 color{1.0f};
    Align align = Center;
    bool wrap = true;
    bool shrinkToFit = false;  // draw smaller when the words would overflow the rectangle
    bool raycastTarget = false;

    void Fingerprint(UiFingerprint& f) const override;
    void Draw(UiDrawBuilder& out, const UiDrawContext& ctx) const override;
    bool IsRaycastTarget() const override { return raycastTarget; }
};

}  // namespace qh
