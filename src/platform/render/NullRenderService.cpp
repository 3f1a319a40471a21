#include "platform/render/NullRenderService.h"

#include "platform/core/Application.h"

namespace qh {

// Each call rebuilds the same queue, overwriting what earlier references show.
const RenderQueue& NullRenderService::queue() {
    queue_.Build(world_, Screen::width(), Screen::height());
    return queue_;
}

}  // namespace qh
