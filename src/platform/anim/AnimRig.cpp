/*
 * Makes a new rig, owned by the caller, from its exact, case-sensitive name; attaching it is left
 * to Animator.
 */
#include "platform/anim/AnimRig.h"

#include "platform/anim/DoorRig.h"
#include "platform/anim/StickFigureRig.h"

namespace qh {

std::unique_ptr<AnimRig> AnimRig::Create(std::string_view name) {
    if (name == "DoorRig") return std::make_unique<DoorRig>();
    if (name == "StickFigureRig") return std::make_unique<StickFigureRig>();
    return nullptr;
}

}  // namespace qh
