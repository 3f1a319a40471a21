/*
 * Switches a hiding place's camera object on and off; Awake must find it before either call, and
 * leaves it off until the player hides.
 */
#include "world/HidingCam.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace qh {

void HidingCam::Awake() {
    Transform* first = transform().GetChild(0);
    hideCamera = first ? &first->gameObject() : nullptr;
    Require(hideCamera, "HidingCam.hideCamera").SetActive(false);
}

void HidingCam::ActivateHideCamera() { Require(hideCamera, "HidingCam.hideCamera").SetActive(true); }

void HidingCam::DisActivateHideCamera() { Require(hideCamera, "HidingCam.hideCamera").SetActive(false); }

}  // namespace qh
