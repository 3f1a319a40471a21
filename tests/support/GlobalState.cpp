#include "support/GlobalState.h"

#include "content/wiring/Wiring.h"
#include "flow/MenuScript.h"
#include "input/ControlTypeScript.h"
#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/CrossPlatformInput.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/Pointers.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/UnknownNames.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "world/MinimapCameraScript.h"

namespace qh::test {

void ResetGameGlobals() {
    Time::ResetForTests();
    Time::SetTimeScale(1.0f);
    Input::ResetForTests();
    Gamepad::ResetForTests();
    Pointers::ResetForTests();
    CrossPlatformInput::ResetForTests();
    TouchControls::ResetForTests();
    Screen::SetSize(1280, 720);
    Random::InitState(7);
    Application::SetHeadless(true);  // opened addresses are only logged
    ControlTypeScript::activeControlType = ControlType::Swipe;
    UnknownNames::Clear();
    MenuScript::selectedLevel = 0;
    MinimapCameraScript::ResetFloors();
}

std::unique_ptr<World> MakeHeadlessGameWorld(const std::string& dataDir, SettingsStore*& store) {
    static const bool registered = (RegisterAllTypes(), true);
    (void)registered;
    auto world = std::make_unique<World>();
    store = world->AddService(std::make_unique<SettingsStore>(dataDir));
    RunOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    InstallAllServices(*world, options);
    return world;
}

}  // namespace qh::test
