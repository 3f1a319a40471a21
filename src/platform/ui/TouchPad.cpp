/*
 * Turns one pointer's drags into the values of two virtual axes. OnEnable registers the axes and a
 * frame ticker; pointer events then write the drag, and OnUiFrame clears or fades it on frames
 * without one. The axes are members registered by address, so Unregister has to run before the pad
 * goes away.
 */
#include "platform/ui/TouchPad.h"

#include "platform/core/Time.h"
#include "platform/input/CrossPlatformInput.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/World.h"

namespace qh {

TouchPad::~TouchPad() { Unregister(); }

void TouchPad::Unregister() {
    // Leaves both inputs, so a provider changed since OnEnable cannot keep an axis registered.
    CrossPlatformInput::UnregisterVirtualAxis(&horizontal_);
    CrossPlatformInput::UnregisterVirtualAxis(&vertical_);
    TouchControls::UnregisterVirtualAxis(&horizontal_);
    TouchControls::UnregisterVirtualAxis(&vertical_);
    if (system_) system_->RemoveTicker(this);
    system_ = nullptr;
}

void TouchPad::OnEnable() {
    horizontal_.name = horizontalAxisName;
    vertical_.name = verticalAxisName;
    if (provider == InputProvider::CrossPlatform) {
        CrossPlatformInput::RegisterVirtualAxis(&horizontal_);
        CrossPlatformInput::RegisterVirtualAxis(&vertical_);
    } else {
        TouchControls::RegisterVirtualAxis(&horizontal_);
        TouchControls::RegisterVirtualAxis(&vertical_);
    }
    system_ = gameObject().world().GetService<UiSystem>();
    if (system_) system_->AddTicker(this);
}

void TouchPad::OnDisable() {
    pointerId_ = kNone;
    Set(Vec2(0.0f));
    Unregister();
}

void TouchPad::Set(Vec2 v) {
    horizontal_.value = v.x;
    vertical_.value = v.y;
}

void TouchPad::OnPointerDown(const PointerEvent& e) {
    // The first finger owns the pad until it is released or cancelled; others are ignored.
    if (pointerId_ != kNone) return;
    pointerId_ = e.id;
    lastDragFrame_ = Time::frameCount();
    Set(Vec2(0.0f));
}

void TouchPad::OnPointerDrag(const PointerEvent& e) {
    if (e.id != pointerId_) return;
    // The window may deliver several moves in one slow frame; together they are that frame's drag.
    const std::int64_t now = Time::frameCount();
    const Vec2 drag{e.delta.x, -e.delta.y};
    // Two moves of 3 and 4 pixels in one frame read 7; the first move of a new frame replaces the
    // old value.
    Set(draggedInFrame_ == now ? value() + drag : drag);
    draggedInFrame_ = lastDragFrame_ = now;
}

void TouchPad::OnPointerUp(const PointerEvent& e, bool) {
    if (e.id != pointerId_) return;
    pointerId_ = kNone;
    if (!inertia) Set(Vec2(0.0f));
}

void TouchPad::OnPointerCancel(int id) {
    if (id != pointerId_) return;
    pointerId_ = kNone;
    Set(Vec2(0.0f));
}

void TouchPad::OnUiFrame(float dt) {
    if (pointerId_ != kNone) {
        // After a last drag in frame 10, frame 11 keeps the value and frame 12 clears it.
        if (Time::frameCount() - lastDragFrame_ >= 2) Set(Vec2(0.0f));
    } else if (inertia) {
        // A 0.1 s frame keeps 70% of the value. The min stops a frame longer than a third of a
        // second from reversing the sign.
        Set(value() * (1.0f - std::min(1.0f, 3.0f * dt)));
    } else {
        Set(Vec2(0.0f));
    }
}

}  // namespace qh
