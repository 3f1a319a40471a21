/*
 * Counts one ad down from Play; Tick and Close both finish through End, which reports once whether
 * it was watched through.
 */
#include "platform/ads/SimulatedAdPlayer.h"

#include <utility>

namespace qh {

void SimulatedAdPlayer::Play(Kind kind, float seconds, Finished onFinished) {
    kind_ = kind;
    secondsLeft_ = seconds;
    playing_ = true;
    onFinished_ = std::move(onFinished);
}

void SimulatedAdPlayer::Tick(float unscaledDt) {
    if (!playing_) return;
    secondsLeft_ -= unscaledDt;
    // The small tolerance absorbs float rounding, so a leftover sliver of time doesn't cost
    // another frame.
    if (secondsLeft_ <= 1e-4f) End(true);
}

void SimulatedAdPlayer::Close() {
    if (playing_) End(false);
}

void SimulatedAdPlayer::End(bool watchedToEnd) {
    playing_ = false;
    secondsLeft_ = 0.0f;
    // Moved out first: the callback may start the next ad.
    Finished done = std::move(onFinished_);
    onFinished_ = nullptr;
    if (done) done(watchedToEnd);
}

}  // namespace qh
