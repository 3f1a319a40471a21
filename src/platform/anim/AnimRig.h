#pragma once
#include <memory>
#include <string_view>

namespace qh {

class Animator;

// A procedural animation an Animator drives: it declares the parameters it reads and
// poses the animator's object (and its children) from them each frame.
class AnimRig {
public:
    virtual ~AnimRig() = default;
    // Declares parameters and takes the rest pose of the animator's object.
    virtual void Attach(Animator& animator) = 0;
    virtual void Advance(Animator& animator, float dt) = 0;

    // "DoorRig" or "StickFigureRig"; null for any other name.
    static std::unique_ptr<AnimRig> Create(std::string_view name);
};

}  // namespace qh
