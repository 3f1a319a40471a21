#pragma once
#include <string>

#include "platform/input/VirtualAxis.h"
#include "platform/ui/InputProvider.h"
#include "platform/ui/UiElement.h"

namespace qh {

// The on-screen stick: the finger's offset from the rest point divided by `range`
// (reference units), each axis clamped to -1..1, right and up positive, 0 on release.
// The rest point is the centre of its rectangle, or where the finger went down when
// `floating` (a swipe-style stick anywhere in a large area).
class Joystick : public UiElement {
public:
    float range = 100.0f;
    bool useX = true, useY = true;
    bool floating = false;
    std::string horizontalAxisName;  // the virtual axes it feeds, named by the game
    std::string verticalAxisName;
    InputProvider provider = InputProvider::CrossPlatform;
    Vec4 baseColor{1.0f, 1.0f, 1.0f, 0.25f};
    Vec4 knobColor{1.0f, 1.0f, 1.0f, 0.7f};

    Vec2 value() const { return {horizontal_.value, vertical_.value}; }
    bool held() const { return pointerId_ != kNone; }

    ~Joystick() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fingerprint(UiFingerprint& f) const override;
    void Draw(UiDrawBuilder& out, const UiDrawContext& ctx) const override;
    bool IsRaycastTarget() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool releasedOver) override;
    void OnPointerCancel(int id) override;

private:
    static constexpr int kNone = -1000;
    void Release();
    void Unregister();
    void Follow(const PointerEvent& e);
    VirtualAxis horizontal_, vertical_;
    int pointerId_ = kNone;
    Vec2 rest_{0.0f};
    Vec2 knobOffset_{0.0f};  // pixels, clamped to the range
};

}  // namespace qh
