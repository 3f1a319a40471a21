#pragma once
#include "platform/scene/Service.h"

namespace qh {

class FrameStats;
class GameObject;
class Text;
class World;

// The frame-time readout in the top-left corner: median, 99th percentile and worst of the
// last 120 frames, refreshed twice a second. F3 shows and hides it.
class FrameStatsOverlay : public Service {
public:
    FrameStatsOverlay(World& world, const FrameStats& stats, bool visible);
    void OnFrameStart() override;
    bool visible() const { return visible_; }

private:
    void Show(bool on);
    World& world_;
    const FrameStats& stats_;
    GameObject* root_ = nullptr;
    Text* text_ = nullptr;
    bool visible_;
    int sinceUpdate_ = 0;
};

}  // namespace qh
