#pragma once
#include "platform/render/RenderQueue.h"
#include "platform/scene/Service.h"

namespace qh {

class World;

// Headless rendering: no window and no GL, and nothing built while nobody looks. Asking
// for the queue sorts the scene into camera passes as the GL renderer would this frame.
class NullRenderService : public Service {
public:
    explicit NullRenderService(World& world) : world_(world) {}
    const RenderQueue& queue();

private:
    World& world_;
    RenderQueue queue_;
};

}  // namespace qh
