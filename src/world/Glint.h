#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace qh {

// A spark of light catching a small shiny thing: its object swells from nothing and
// shrinks again, once every `period` seconds, so the eye finds the thing across a room.
class Glint : public Component {
public:
    float period = 2.2f;  // seconds between sparks
    float flash = 0.35f;  // how long a spark lasts

    void Awake() override;
    void Update() override;

private:
    Vec3 fullScale_{1.0f};
};

}  // namespace qh
