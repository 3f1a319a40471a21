/*
 * Turns one finger's movement into two virtual axis values and draws the stick. OnPointerDown
 * claims the finger and fixes the rest point, Follow derives the axes and the knob offset from
 * each event, and Release zeroes them when that finger lifts or is cancelled, or the component is
 * disabled. The axes are registered by address, so they have to be unregistered before this object
 * goes away.
 */
#include "platform/ui/Joystick.h"

#include "platform/input/CrossPlatformInput.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/UiDrawBuilder.h"
#include "platform/ui/UiFingerprint.h"

namespace qh {
namespace {
void Register(InputProvider p, VirtualAxis* a) {
    if (p == InputProvider::CrossPlatform)
        CrossPlatformInput::RegisterVirtualAxis(a);
    else
        TouchControls::RegisterVirtualAxis(a);
}
}  // namespace

Joystick::~Joystick() { Unregister(); }

// Clears both registries whatever provider says now, because the field is public and may have
// changed since OnEnable.
void Joystick::Unregister() {
    CrossPlatformInput::UnregisterVirtualAxis(&horizontal_);
    CrossPlatformInput::UnregisterVirtualAxis(&vertical_);
    TouchControls::UnregisterVirtualAxis(&horizontal_);
    TouchControls::UnregisterVirtualAxis(&vertical_);
}

void Joystick::OnEnable() {
    horizontal_.name = horizontalAxisName;
    vertical_.name = verticalAxisName;
    if (useX) Register(provider, &horizontal_);
    if (useY) Register(provider, &vertical_);
}

void Joystick::OnDisable() {
    Release();
    Unregister();
}

void Joystick::Release() {
    pointerId_ = kNone;
    knobOffset_ = Vec2(0.0f);
    horizontal_.value = vertical_.value = 0.0f;
}

void Joystick::Follow(const PointerEvent& e) {
    const float r = range * e.scale;
    if (r <= 0.0f) return;
    const Vec2 offset = e.position - rest_;
    // With range 100 and scale 1.5, r is 150 pixels: a finger 75 right of and 300 below the rest
    // point gives 0.5 and -1. The y sign flips because screen y grows downwards.
    const Vec2 v(Clamp(offset.x / r, -1.0f, 1.0f), Clamp(-offset.y / r, -1.0f, 1.0f));
    horizontal_.value = useX ? v.x : 0.0f;
    vertical_.value = useY ? v.y : 0.0f;
    // Built from the axis values, so the knob stays put along an axis that is switched off.
    knobOffset_ = Vec2(horizontal_.value, -vertical_.value) * r;
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    if (pointerId_ != kNone) return;  // one finger steers it
    pointerId_ = e.id;
    rest_ = floating ? e.position : e.rect.center();
    Follow(e);
}

void Joystick::OnPointerDrag(const PointerEvent& e) {
    if (e.id == pointerId_) Follow(e);
}

void Joystick::OnPointerUp(const PointerEvent& e, bool) {
    if (e.id == pointerId_) Release();
}

void Joystick::OnPointerCancel(int id) {
    if (id == pointerId_) Release();
}

void Joystick::Fingerprint(UiFingerprint& f) const {
    f.Add(knobOffset_);
    f.Add(rest_);
    f.Add(pointerId_ != kNone);
    f.Add(baseColor);
    f.Add(knobColor);
    f.Add(range);
}

void Joystick::Draw(UiDrawBuilder& out, const UiDrawContext& ctx) const {
    const Vec2 centre = floating && pointerId_ != kNone ? rest_ : ctx.rect.center();
    const float knob = std::min(ctx.rect.width, ctx.rect.height) * 0.5f;
    if (floating && pointerId_ == kNone) return;  // a floating stick shows only while held
    out.FillCircle(centre, range * ctx.scale + knob * 0.5f, baseColor * ctx.tint);
    out.FillCircle(centre + knobOffset_, floating ? knob * 0.5f : knob, knobColor * ctx.tint);
}

}  // namespace qh
