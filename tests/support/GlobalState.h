#pragma once

namespace qh::test {

// Puts the process-wide game state (time, input, screen, random seed, the shared statics
// of the control type and the selected level) back to a fresh start, so tests that build
// whole levels do not see one another.
void ResetGameGlobals();

}  // namespace qh::test
