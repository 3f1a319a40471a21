/*
 * Each LateUpdate works out which item should be lit and, when that changes, restores the old one
 * before brightening the new, so one item at most is lit.
 */
#include "content/level/ReachHighlight.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "flow/UIControls.h"
#include "player/FirstPersonController.h"

namespace qh {

// Clamped per channel, alpha kept: 0.4 becomes 0.8, 0.6 stops at 1.
Vec4 ReachHighlight::Brightened(Vec4 color) { return {glm::min(Vec3(color) * 1.5f + 0.2f, Vec3{1.0f}), color.a}; }

void ReachHighlight::Awake() { player_ = gameObject().GetComponent<FirstPersonController>(); }

void ReachHighlight::LateUpdate() {
    GameObject* target = nullptr;
    if (player_ && player_->ui && player_->ui->pickUpButton && !player_->state.isHoldingItem &&
        player_->ui->pickUpButton->gameObject().activeSelf())
        target = player_->state.targetItem.get();
    if (target == lit_.get()) return;
    Restore();
    if (!target) return;
    if (auto* r = target->GetComponent<MeshRenderer>()) {
        lit_ = ObjectRef(target);
        litRenderer_ = r;
        ownColor_ = r->color;
        r->color = Brightened(ownColor_);
    }
}

void ReachHighlight::OnDisable() { Restore(); }

void ReachHighlight::Restore() {
    // lit_ is tested first because litRenderer_ is a raw pointer that dangles once the item is
    // destroyed.
    if (lit_.get() && litRenderer_) litRenderer_->color = ownColor_;
    lit_ = ObjectRef();
    litRenderer_ = nullptr;
}

}  // namespace qh
