#pragma once
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace qh {

class AudioClip;
class AudioSource;

// A pane of glass that the first thrown item to reach its volume breaks: the whole pane
// goes, the break sound plays, and the broken pieces show and are removed 8 s later.
// Its first child is the whole pane, its second the broken pieces.
class BreakGlassScript : public Component {
public:
    static constexpr float kPiecesLifetime = 8.0f;

    ObjectRef intactGlass;               // child 0, found at creation
    ObjectRef brokenGlass;               // child 1, found at creation and hidden then
    AudioSource* breakSource = nullptr;  // added to this object when it breaks
    bool isBroken = false;
    std::shared_ptr<const AudioClip> breakClip;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace qh
