#pragma once
#include <cstdint>
#include <string>

#include "platform/input/VirtualAxis.h"
#include "platform/ui/InputProvider.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"

namespace qh {

// The look area: each frame's drag sets the axes to that frame's movement in screen
// pixels (right and up positive); several moves in one frame add up. A finger held without dragging reads 0 from the
// second frame without a drag on. After release the value eases to 0 by
// min(1, 3 × frame time) of itself per frame with inertia, or drops to 0 at once without.
class TouchPad : public UiElement, public UiFrameTicker {
public:
    std::string horizontalAxisName;  // the virtual axes it feeds, named by the game
    std::string verticalAxisName;
    InputProvider provider = InputProvider::TouchControls;
    bool inertia = true;

    Vec2 value() const { return {horizontal_.value, vertical_.value}; }
    bool held() const { return pointerId_ != kNone; }

    ~TouchPad() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fingerprint(UiFingerprint&) const override {}
    bool IsRaycastTarget() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool releasedOver) override;
    void OnPointerCancel(int id) override;
    void OnUiFrame(float dt) override;

private:
    static constexpr int kNone = -1000;
    void Set(Vec2 v);
    void Unregister();
    VirtualAxis horizontal_, vertical_;
    int pointerId_ = kNone;
    std::int64_t lastDragFrame_ = 0;
    std::int64_t draggedInFrame_ = -1;
    UiSystem* system_ = nullptr;
};

}  // namespace qh
