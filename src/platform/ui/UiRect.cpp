/*
 * Resolves anchors, pivot and offsets into a pixel rectangle, and offers setters for the two
 * common layouts.
 */
#include "platform/ui/UiRect.h"

#include "platform/ui/UiTree.h"

namespace qh {

Rect UiRect::Resolve(const Rect& parent, float scale) const {
    const Vec2 boxMin = parent.min() + anchorMin * parent.size();
    const Vec2 boxMax = parent.min() + anchorMax * parent.size();
    // Only the offsets are scaled, as the anchor box is already in pixels. Centred in a 1000 by
    // 500 parent at scale 2, a sizeDelta of 100 gives a 200 by 200 rectangle at (400, 150).
    const Vec2 size = (boxMax - boxMin) + sizeDelta * scale;
    const Vec2 pivotPos = boxMin + (boxMax - boxMin) * pivot + anchoredPosition * scale;
    const Vec2 min = pivotPos - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

Rect UiRect::screenRect() const { return UiTree::NodeOf(gameObject()).rect; }

void UiRect::SetAnchored(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void UiRect::SetStretched(float left, float top, float right, float bottom) {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    pivot = Vec2(0.5f);
    // With the pivot in the middle, the centre moves by half the difference of the insets.
    anchoredPosition = Vec2((left - right) * 0.5f, (top - bottom) * 0.5f);
    // Insets of 10 left and 30 right give position -10 and width -40: in a 1000-wide parent at
    // scale 1, x runs from 10 to 970.
    sizeDelta = Vec2(-(left + right), -(top + bottom));
}

}  // namespace qh
