#pragma once

namespace qh::test {

// Puts the process-wide state back as at process start (ProcessState::ResetAll), then the
// screen at 1280×720, the random seed 7 and opened addresses only logged, so tests that
// build whole levels do not see one another.
void ResetGameGlobals();

}  // namespace qh::test

#include <memory>
#include <string>

namespace qh {
class SettingsStore;
class World;
}  // namespace qh

namespace qh::test {

// A world with every component type registered and every platform service of a headless
// run, including a settings store kept in `dataDir` (returned through `store`).
std::unique_ptr<World> MakeHeadlessGameWorld(const std::string& dataDir, SettingsStore*& store);

}  // namespace qh::test
