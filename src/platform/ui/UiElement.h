#pragma once
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace qh {

class UiDrawBuilder;
class UiFingerprint;

// One pointer's event as a widget sees it.
struct PointerEvent {
    int id = 0;
    Vec2 position{0.0f};       // screen pixels, y down
    Vec2 delta{0.0f};          // movement since the previous event of this pointer
    Vec2 pressPosition{0.0f};  // where the pointer went down
    Rect rect;                 // the widget's screen rectangle now
    float scale = 1.0f;        // its canvas's scale from reference units to pixels
};

// How a widget is drawn this time: its rectangle, its canvas scale and the tint a
// button above it applies (pressed or disabled).
struct UiDrawContext {
    Rect rect;
    float scale = 1.0f;
    Vec4 tint{1.0f};
};

// Base of everything the UI system draws or routes pointers to. Lives on an object under a
// Canvas; its rectangle comes from the object's UiRect.
class UiElement : public Component {
public:
    // Adds what its drawing depends on besides its rectangle and tint, so the system can
    // tell when to draw it again.
    virtual void Fingerprint(UiFingerprint& f) const = 0;
    virtual void Draw(UiDrawBuilder& /*out*/, const UiDrawContext& /*ctx*/) const {}
    // Whether a pointer over the rectangle stops here (and at nothing beneath).
    virtual bool IsRaycastTarget() const { return false; }
    // Whether presses are delivered here; the nearest such element at or above the hit wins.
    virtual bool HandlesPointer() const { return false; }
    // Multiplies the colours of this object and everything below it (button states).
    virtual Vec4 SubtreeTint() const { return Vec4(1.0f); }

    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*e*/) {}
    // releasedOver: the pointer went up over this same element.
    virtual void OnPointerUp(const PointerEvent& /*e*/, bool /*releasedOver*/) {}
    // The element was hidden or disabled while a pointer held it.
    virtual void OnPointerCancel(int /*id*/) {}
};

}  // namespace qh
