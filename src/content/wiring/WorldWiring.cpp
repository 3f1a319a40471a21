#include "content/wiring/Wiring.h"
#include "flow/UIControls.h"
#include "platform/scene/Registry.h"
#include "world/Random_movement.h"
#include "world/Scaler.h"
#include "world/SoundContr.h"

namespace qh {

void RegisterWorldTypes() {
    Registry::Register<SoundContr>("SoundContr")
        .Handler("PlayMusicSound", &SoundContr::PlayMusicSound)
        .Handler("PlayCatchSound", &SoundContr::PlayCatchSound);
    Registry::Register<Random_movement>("Random_movement").Field("direction", &Random_movement::direction);
    Registry::Register<Scaler>("Scaler");
    // The level's interface: its references are wired by the HUD builder, its handlers
    // bound to the HUD's buttons and open to automation.
    Registry::Register<UIControls>("UIControls")
        .Handler("OpenOptionsWindow", &UIControls::OpenOptionsWindow)
        .Handler("CloseOptionsWindow", &UIControls::CloseOptionsWindow)
        .Handler("OpenHelpWindow", &UIControls::OpenHelpWindow)
        .Handler("CloseHelpWindow", &UIControls::CloseHelpWindow)
        .Handler("OpenCurrentTasksWindow", &UIControls::OpenCurrentTasksWindow)
        .Handler("CloseTasks", &UIControls::CloseTasks)
        .Handler("ContinueGame", &UIControls::ContinueGame)
        .Handler("RestartGame", &UIControls::RestartGame)
        .Handler("ExitToMenu", &UIControls::ExitToMenu)
        .Handler("RateAppLink", &UIControls::RateAppLink);
}

}  // namespace qh
