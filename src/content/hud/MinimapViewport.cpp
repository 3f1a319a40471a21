#include "content/hud/MinimapViewport.h"

#include "platform/core/Application.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiRect.h"

namespace qh {

void MinimapViewport::LateUpdate() {
    if (!camera || !frame) return;
    // The viewport is a part of the game's area, not of the whole (perhaps portrait) screen.
    const Screen::Area a = Screen::area();
    const float w = static_cast<float>(a.width), h = static_cast<float>(a.height);
    if (w <= 0.0f || h <= 0.0f) return;
    const Rect r = frame->screenRect();  // y down
    camera->viewport = {(r.x - a.x + inset) / w, 1.0f - (r.yMax() - a.y - inset) / h, (r.width - 2 * inset) / w,
                        (r.height - 2 * inset) / h};
}

}  // namespace qh
