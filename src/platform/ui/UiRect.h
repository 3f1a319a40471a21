#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace qh {

// Layout of a UI object inside its parent's rectangle. Everything is in y-down screen
// orientation: anchor (0,0) is the parent's top-left corner, (1,1) its bottom-right.
// anchoredPosition (pivot relative to the anchor point) and sizeDelta (size beyond the
// anchor box) are in reference units of the canvas (pixels at 1280×720).
// An object under a canvas without a UiRect takes its parent's rectangle.
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};

    // Placed in the parent's rectangle at the given canvas scale.
    Rect Resolve(const Rect& parent, float scale) const;
    // Where the object is on screen now (follows the parents and the screen size).
    Rect screenRect() const;

    // Anchors and pivot at one point of the parent, with a fixed size.
    void SetAnchored(Vec2 anchor, Vec2 position, Vec2 size);
    // Stretched over the parent, inset by the given margins (reference units).
    void SetStretched(float left = 0.0f, float top = 0.0f, float right = 0.0f, float bottom = 0.0f);
};

}  // namespace qh
