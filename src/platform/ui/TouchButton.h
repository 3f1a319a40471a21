#pragma once
#include <string>

#include "platform/ui/UiElement.h"

namespace qh {

// An on-screen button of the cross-platform input: pressing it holds the virtual button
// `buttonName` down (GetButtonDown in the frame it goes down), releasing lets it go.
class TouchButton : public UiElement {
public:
    std::string buttonName;  // named by the game

    bool held() const { return pointers_ > 0; }

    ~TouchButton() override;
    void OnDisable() override;
    void Fingerprint(UiFingerprint& f) const override;
    bool IsRaycastTarget() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool releasedOver) override;
    void OnPointerCancel(int id) override;

private:
    void ReleaseOne();
    int pointers_ = 0;
};

}  // namespace qh
