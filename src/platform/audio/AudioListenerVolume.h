#pragma once

namespace qh {

// The master volume of everything heard, 0..1 (values outside are clamped). Global: it
// survives scene loads.
class AudioListenerVolume {
public:
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace qh
