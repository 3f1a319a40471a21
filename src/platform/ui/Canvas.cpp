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
    const float sx = static_cast<float>(Screen::width()) / kReferenceWidth;
    const float sy = static_cast<float>(Screen::height()) / kReferenceHeight;
    return std::max(0.0f, std::min(sx, sy));
}

Rect Canvas::screenRect() const {
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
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
