/*
 * Works out the canvas's scale and pixel rectangle from the current screen area on every call, so
 * a resize needs no notice here, and keeps the canvas listed with the world's UiSystem while it is
 * enabled.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

namespace qh {
namespace {
std::uint64_t g_nextCanvas = 1;
}

float Canvas::scaleFactor() const {
    const Screen::Area a = Screen::area();
    // A 1920×1440 area gives 1.5 and 2.0, so the scale is 1.5.
    const float sx = static_cast<float>(a.width) / kReferenceWidth;
    const float sy = static_cast<float>(a.height) / kReferenceHeight;
    return std::max(0.0f, std::min(sx, sy));
}

Rect Canvas::screenRect() const {
    const Screen::Area a = Screen::area();
    return {static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.width),
            static_cast<float>(a.height)};
}

void Canvas::Awake() { creationIndex_ = g_nextCanvas++; }

void Canvas::OnEnable() {
    if (auto* ui = gameObject().world().GetService<UiSystem>()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
    if (auto* ui = gameObject().world().GetService<UiSystem>()) ui->RemoveCanvas(this);
}

void Canvas::OnDestroy() { OnDisable(); }

}  // namespace qh
