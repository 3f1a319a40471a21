#pragma once

namespace qh {

// Values that live as long as the process: the runtime's own (time, keys, pointers, the
// scene list) and the game's statics (the selected level, the control type, the ad
// manager's instance). Each owner registers how its values start afresh; ResetAll is the
// one place that puts every one back as at process start, for another run in the same
// process (the tests and the benchmarks run many).
class ProcessState {
public:
    using Reset = void (*)();
    // True, so that an owner can register from a static: `const bool r = ProcessState::OnReset(...)`.
    static bool OnReset(Reset reset);
    static void ResetAll();
};

}  // namespace qh
