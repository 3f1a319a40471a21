#include <cstdlib>

// Every test program runs without a display or a sound card unless whoever runs it says
// otherwise; the game binaries the tests start inherit the same.
namespace {
const bool kHeadlessEnvironment = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();
}  // namespace
