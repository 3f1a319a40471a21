#pragma once
#include <cstdint>

#include "platform/ui/Rect.h"
#include "platform/ui/UiElement.h"

namespace qh {

// Root of a UI tree: covers the game's area of the screen (all of it in landscape, a
// letterboxed strip in portrait) and scales the reference layout of
// 1280×720 by the smaller of width/1280 and height/720, so every layout fits.
// Canvases with a higher sortOrder draw on top and win the hit test: a full-screen
// panel on a high canvas (an ad) takes every touch.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    int sortOrder = 0;

    float scaleFactor() const;
    Rect screenRect() const;
    std::uint64_t creationIndex() const { return creationIndex_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::uint64_t creationIndex_ = 0;
};

}  // namespace qh
