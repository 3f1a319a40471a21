/*
 * Raises the landing offset to bobAmount and lowers it again, one step per frame.
 */
#include "player/LerpControlledBob.h"

#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace qh {

Routine LerpControlledBob::DoBobCycle() {
    float t = 0.0f;
    while (t < bobDuration) {
        offset_ = Lerp(0.0f, bobAmount, t / bobDuration);
        t += Time::deltaTime();
        co_await NextFrame{};
    }
    t = 0.0f;
    while (t < bobDuration) {
        offset_ = Lerp(bobAmount, 0.0f, t / bobDuration);
        t += Time::deltaTime();
        co_await NextFrame{};
    }
    // The last falling step still leaves a small offset, because t was below bobDuration there.
    offset_ = 0.0f;
}

}  // namespace qh
