#include "content/hud/MinimapViewport.h"

#include "platform/core/Application.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiRect.h"

namespace qh {

void MinimapViewport::LateUpdate() {
    if (!camera || !frame) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0.0f || h <= 0.0f) return;
    const Rect r = frame->screenRect();  // y down
    camera->viewport = {(r.x + inset) / w, 1.0f - (r.yMax() - inset) / h, (r.width - 2 * inset) / w,
                        (r.height - 2 * inset) / h};
}

}  // namespace qh
