#pragma once
#include <cstdint>

namespace qh {

// Game time as components read it. The runtime advances it; nothing else writes it
// except timeScale, which is global and survives scene loads.
class Time {
public:
    static float deltaTime();  // scaled frame time; fixedDeltaTime inside FixedUpdate
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return 0.02f; }
    static double time();  // scaled seconds since start
    static double unscaledTime();
    static double realtimeSinceStartup();
    static std::int64_t frameCount();  // frames since the process started
    // The frame whose routine step comes next: this one while a frame runs, else the coming one.
    static std::int64_t nextFrameToRun(bool afterThisOne);
    static float timeScale();
    static void SetTimeScale(float scale);

    // Runtime side.
    static void BeginFrame(float unscaledDt);
    static void EnterFixedStep();
    static void LeaveFixedStep();
    static void EndFrame();
};

}  // namespace qh
