#include "content/wiring/Wiring.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Registry.h"

namespace qh {

void RegisterAnimTypes() {
    Registry::Register<Animator>("Animator")
        .Field("rig", &Animator::rig)
        .Handler("SetTrigger", &Animator::SetTrigger)
        .Handler("ResetTrigger", &Animator::ResetTrigger);
}

// The Animator is a plain component: it advances in its own LateUpdate.
void InstallAnimServices(World&, const RunOptions&) {}

}  // namespace qh
