#pragma once
#include <functional>

namespace qh {

// The full-screen ad a simulated network is playing. It counts real (unscaled) frame
// time, as an ad keeps playing while the game is paused, and ends by itself when the
// countdown is over or at once when its close/skip button is pressed.
class SimulatedAdPlayer {
public:
    enum class Kind { Interstitial, Rewarded };
    // watchedToEnd is false when the button ended the ad early.
    using Finished = std::function<void(bool watchedToEnd)>;

    void Play(Kind kind, float seconds, Finished onFinished);
    void Tick(float unscaledDt);
    // The close button of an interstitial, the skip button of a rewarded ad.
    void Close();

    bool playing() const { return playing_; }
    Kind kind() const { return kind_; }
    float secondsLeft() const { return secondsLeft_; }

private:
    void End(bool watchedToEnd);
    Kind kind_ = Kind::Interstitial;
    float secondsLeft_ = 0.0f;
    bool playing_ = false;
    Finished onFinished_;
};

}  // namespace qh
