/*
 * Shows frame times as one line of text on a canvas of its own. Show builds the objects on its
 * first call and afterwards only switches the root on or off; OnFrameStart polls the key and
 * rewrites the line from FrameStats whenever its frame counter fills.
 */
#include "platform/ui/FrameStatsOverlay.h"

#include <cstdio>

#include "platform/core/FrameStats.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace qh {
namespace {
constexpr int kSortOrder = 30000;     // above the game's and the ads' canvases
constexpr int kFramesPerUpdate = 30;  // twice a second at 60 frames per second
}  // namespace

// Starting hidden creates no objects, so text_ stays null until the first Show. The visible_ check
// in OnFrameStart keeps it from being used before then.
FrameStatsOverlay::FrameStatsOverlay(World& world, const FrameStats& stats, bool visible)
    : world_(world), stats_(stats), visible_(false) {
    if (visible) Show(true);
}

void FrameStatsOverlay::Show(bool on) {
    visible_ = on;
    if (!root_) {
        root_ = world_.CreateObject("FrameStatsOverlay");
        world_.DontDestroyOnLoad(root_);
        root_->AddComponent<Canvas>()->sortOrder = kSortOrder;
        GameObject* panel = world_.CreateObject("FrameStatsPanel", root_);
        panel->AddComponent<UiRect>()->SetAnchored({0.0f, 0.0f}, {12.0f, 12.0f}, {360.0f, 36.0f});
        panel->AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
        panel->GetComponent<Image>()->raycastTarget = false;
        GameObject* label = world_.CreateObject("FrameStatsText", panel);
        label->AddComponent<UiRect>()->SetStretched(8.0f, 0.0f, 8.0f, 0.0f);
        text_ = label->AddComponent<Text>();
        text_->fontSize = 20.0f;
        text_->align = Text::Left;
        text_->wrap = false;
        text_->text.reserve(64);  // rewritten in place from then on
    }
    root_->SetActive(on);
    // A full counter makes the next check in OnFrameStart rewrite the text, even in the same call
    // when the key was just pressed; otherwise an old line could stay up for many frames.
    sinceUpdate_ = kFramesPerUpdate;
}

void FrameStatsOverlay::OnFrameStart() {
    if (Input::GetKeyDown("f3")) Show(!visible_);
    if (!visible_ || ++sinceUpdate_ < kFramesPerUpdate) return;
    sinceUpdate_ = 0;
    const FrameStats::Summary s = stats_.Recent();
    char line[64];
    std::snprintf(line, sizeof line, "frame %.2f ms  p99 %.2f  worst %.2f", s.medianUs / 1000.0, s.p99Us / 1000.0,
                  s.worstUs / 1000.0);
    text_->text.assign(line);
}

}  // namespace qh
