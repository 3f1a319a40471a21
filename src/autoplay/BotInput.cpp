/*
 * Carries the bot's wishes into the game as virtual axis values and pointer events. Looking,
 * tapping and holding a button each have their own finger id, so a tap can happen during a drag or
 * a held press. BeginFrame has to run first, because it supplies the UI and look area that the
 * presses are checked against. A finger goes down only after Reaches finds that the press would
 * land on the wanted widget.
 */
#include "autoplay/BotInput.h"

#include <cmath>

#include "input/InputNames.h"
#include "platform/input/CrossPlatformInput.h"
#include "platform/input/Pointers.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTree.h"

namespace qh {
namespace {
// Finger ids of the bot, clear of the mouse, real fingers and the script's pointers.
constexpr int kLookFinger = 3000;
constexpr int kButtonFinger = 3001;
constexpr int kPressFinger = 3002;
// How far a look drag may wander from where it began before the finger is lifted and set down again.
constexpr float kLookReach = 150.0f;

// The element that handles a press may sit on a parent or child of the widget asked for; a sibling
// lying over it does not count.
bool Related(const GameObject& a, const GameObject& b) {
    return &a == &b || a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}
}  // namespace

BotInput::BotInput() {
    horizontal_.name = input::kHorizontal;
    vertical_.name = input::kVertical;
}

BotInput::~BotInput() {
    // Fingers are lifted and axes zeroed first; then both providers must drop their pointers to
    // the axes, which are members and die with this object.
    ReleaseAll();
    CrossPlatformInput::UnregisterVirtualAxis(&horizontal_);
    CrossPlatformInput::UnregisterVirtualAxis(&vertical_);
    TouchControls::UnregisterVirtualAxis(&horizontal_);
    TouchControls::UnregisterVirtualAxis(&vertical_);
}

void BotInput::BeginFrame(UiSystem* ui, GameObject* lookArea) {
    ui_ = ui;
    // The finger went down on the old area, so it is lifted at its last spot and the next Look
    // starts on the new one.
    if (lookArea != lookArea_ && lookDown_) {
        Pointers::Up(kLookFinger, lookAt_);
        lookDown_ = false;
    }
    lookArea_ = lookArea;
    // On both providers, so the bot steers under either control type, as the script's axes do.
    for (VirtualAxis* a : {&horizontal_, &vertical_}) {
        CrossPlatformInput::RegisterVirtualAxis(a);
        TouchControls::RegisterVirtualAxis(a);
    }
}

void BotInput::SetMove(float horizontal, float forward) {
    // Holding the same values frame after frame counts as no event.
    if (horizontal != horizontal_.value || forward != vertical_.value) ++events_;
    horizontal_.value = horizontal;
    vertical_.value = forward;
}

bool BotInput::Reaches(GameObject* widget, Vec2& at) const {
    if (!ui_ || !widget || !widget->activeInHierarchy() || widget->destroyed()) return false;
    at = UiTree::NodeOf(*widget).rect.center();
    const UiElement* handler = ui_->HandlerAt(at);
    return handler && Related(handler->gameObject(), *widget);
}

void BotInput::Look(Vec2 pixels) {
    if (pixels.x == 0.0f && pixels.y == 0.0f) return;
    // With the finger 140 pixels out, another 20 the same way would make 160, so it is lifted, set
    // down at the centre again and given the full 20 from there.
    if (lookDown_ && glm::length(lookAt_ + pixels - lookStart_) > kLookReach) {
        Pointers::Up(kLookFinger, lookAt_);
        lookDown_ = false;
        ++events_;
    }
    if (!lookDown_) {
        Vec2 at;
        // With the area hidden or covered this drag is dropped, not saved up.
        if (!Reaches(lookArea_, at)) return;
        lookStart_ = lookAt_ = at;
        Pointers::Down(kLookFinger, at);
        lookDown_ = true;
        ++events_;
    }
    lookAt_ += pixels;
    Pointers::Move(kLookFinger, lookAt_);
    ++events_;
}

bool BotInput::Tap(GameObject* widget) {
    Vec2 at;
    if (!Reaches(widget, at)) return false;
    Pointers::Down(kButtonFinger, at);
    Pointers::Up(kButtonFinger, at);
    events_ += 2;
    return true;
}

bool BotInput::Press(GameObject* widget) {
    // Asking again for the widget already held sends nothing, so this can be called every frame.
    // Any other widget first lets go of the old one, even if the new press then fails.
    if (pressed_ == widget) return true;
    Release();
    Vec2 at;
    if (!Reaches(widget, at)) return false;
    Pointers::Down(kPressFinger, at);
    pressed_ = widget;
    pressedAt_ = at;
    ++events_;
    return true;
}

void BotInput::Release() {
    if (!pressed_) return;
    // Lifted where it went down, even if the widget has moved since.
    Pointers::Up(kPressFinger, pressedAt_);
    pressed_ = nullptr;
    ++events_;
}

void BotInput::ReleaseAll() {
    SetMove(0.0f, 0.0f);
    Release();
    if (lookDown_) Pointers::Up(kLookFinger, lookAt_);
    lookDown_ = false;
}

}  // namespace qh
