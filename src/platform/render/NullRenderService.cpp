#include "platform/render/NullRenderService.h"

#include "platform/core/Application.h"

namespace qh {

void NullRenderService::OnRender() { queue_.Build(world_, Screen::width(), Screen::height()); }

}  // namespace qh
