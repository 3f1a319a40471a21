#pragma once
#include "platform/render/RenderQueue.h"
#include "platform/scene/Service.h"

namespace qh {

class World;

// Headless rendering: no window and no GL. It still sorts the scene into camera passes
// each frame, so camera and visibility choices behave as in a windowed run.
class NullRenderService : public Service {
public:
    explicit NullRenderService(World& world) : world_(world) {}
    void OnRender() override;
    const RenderQueue& queue() const { return queue_; }

private:
    World& world_;
    RenderQueue queue_;
};

}  // namespace qh
