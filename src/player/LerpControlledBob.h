#pragma once
#include "platform/scene/Routine.h"

namespace qh {

// The dip of the camera after a landing: the offset goes down to bobAmount and back to 0,
// each half in bobDuration seconds of game time. The owner subtracts offset() from the
// camera height and runs DoBobCycle as one of its routines.
class LerpControlledBob {
public:
    float bobDuration = 0.15f;
    float bobAmount = 0.08f;

    float offset() const { return offset_; }
    Routine DoBobCycle();

private:
    float offset_ = 0.0f;
};

}  // namespace qh
