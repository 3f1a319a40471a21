/*
 * Gives tests a known starting state and a headless game world with all services installed, its
 * settings stored in a directory the caller picks.
 */
#include "support/GlobalState.h"

#include "content/wiring/Wiring.h"
#include "platform/core/Application.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"

namespace qh::test {

void ResetGameGlobals() {
    // Runs first so that it cannot undo the values set below.
    ProcessState::ResetAll();
    Screen::SetSize(1280, 720);
    Random::InitState(7);
    Application::SetHeadless(true);  // opened addresses are only logged
}

std::unique_ptr<World> MakeHeadlessGameWorld(const std::string& dataDir, SettingsStore*& store) {
    // A static initialiser runs once per process, so making several worlds registers the types
    // only once.
    static const bool registered = (RegisterAllTypes(), true);
    (void)registered;
    auto world = std::make_unique<World>();
    // The world owns the store; the caller's pointer is valid only while the world lives.
    store = world->AddService(std::make_unique<SettingsStore>(dataDir));
    RunOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    InstallAllServices(*world, options);
    return world;
}

}  // namespace qh::test
