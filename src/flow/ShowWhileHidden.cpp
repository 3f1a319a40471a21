/*
 * Compares both active flags late in each frame and calls SetActive only when content has to
 * change.
 */
#include "flow/ShowWhileHidden.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace qh {

void ShowWhileHidden::LateUpdate() {
    const bool show = !Require(cover, "ShowWhileHidden.cover").activeSelf();
    GameObject& shown = Require(content, "ShowWhileHidden.content");
    if (shown.activeSelf() != show) shown.SetActive(show);
}

}  // namespace qh
