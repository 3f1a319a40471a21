/*
 * BeginFrame sets the frame's deltas and advances both clocks, and EndFrame moves the frame number
 * on. Between them, EnterFixedStep and LeaveFixedStep switch what deltaTime reports, so they must
 * be paired.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <chrono>

#include "platform/core/ProcessState.h"

namespace qh {
namespace {
struct State {
    float timeScale = 1.0f;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frame = 0;
    bool inFixedStep = false;
    bool inFrame = false;
};
State g;
// Kept outside State, so ResetAll does not restart the real-time clock.
const auto g_start = std::chrono::steady_clock::now();
// Starts afresh with the process (ProcessState::ResetAll).
const bool kResets = ProcessState::OnReset([] { g = State{}; });
}  // namespace

float Time::deltaTime() { return g.inFixedStep ? fixedDeltaTime() : g.delta; }
float Time::unscaledDeltaTime() { return g.unscaledDelta; }
double Time::time() { return g.time; }
double Time::unscaledTime() { return g.unscaledTime; }
double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}
std::int64_t Time::frameCount() { return g.frame; }
// While frame 7 runs, true gives 8 and false gives 7. After EndFrame the count is already 8, so
// both give 8.
std::int64_t Time::nextFrameToRun(bool afterThisOne) { return g.inFrame && afterThisOne ? g.frame + 1 : g.frame; }
float Time::timeScale() { return g.timeScale; }
// Negative scales become 0, so scaled time can stop but never run backwards.
void Time::SetTimeScale(float scale) { g.timeScale = std::max(0.0f, scale); }

void Time::BeginFrame(float unscaledDt) {
    // A two-second stall counts as a third of a second, so unscaledTime can fall behind
    // realtimeSinceStartup.
    g.unscaledDelta = std::clamp(unscaledDt, 0.0f, 1.0f / 3.0f);
    g.delta = g.unscaledDelta * g.timeScale;
    g.time += g.delta;
    g.unscaledTime += g.unscaledDelta;
    g.inFrame = true;
}
void Time::EnterFixedStep() { g.inFixedStep = true; }
void Time::LeaveFixedStep() { g.inFixedStep = false; }
void Time::EndFrame() {
    ++g.frame;
    g.inFrame = false;
}

}  // namespace qh
