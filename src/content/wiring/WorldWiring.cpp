/*
 * Registers the components that live inside a level: the enemy, doors, locks, lamps, hiding
 * places, the minimap camera and the level's interface. Each is registered under its exact class
 * name, odd spellings included. State and settings are listed as fields and actions as handlers,
 * and a type without either is registered by name alone.
 */
#include "content/wiring/Wiring.h"
#include "flow/UIControls.h"
#include "platform/scene/Registry.h"
#include "world/BreakGlassScript.h"
#include "world/DoorContrScript.h"
#include "world/EnemyOpenDoor.h"
#include "world/HidingCam.h"
#include "world/LockControl.h"
#include "world/Random_movement.h"
#include "world/Scaler.h"
#include "world/CurFloorScript.h"
#include "world/LampFlicker.h"
#include "world/MinimapCameraScript.h"
#include "world/SoundContr.h"
#include "world/StickmanScript.h"

namespace qh {

// UIControls is declared under flow/ but registered here, so look for it in this function and not
// in RegisterFlowTypes.
void RegisterWorldTypes() {
    Registry::Register<SoundContr>("SoundContr")
        .Handler("PlayMusicSound", &SoundContr::PlayMusicSound)
        .Handler("PlayCatchSound", &SoundContr::PlayCatchSound);
    using S = StickmanScript;
    // The is... flags and waypointIndex are the script's running state, next to tuning values such
    // as sightDistance. Writing a flag by name sets that one member and calls no method, so the
    // rest of the state stays as it was.
    Registry::Register<S>("StickmanScript")
        .Field("waypointIndex", &S::waypointIndex)
        .Field("isChasing", &S::isChasing)
        .Field("isWaiting", &S::isWaiting)
        .Field("isStunned", &S::isStunned)
        .Field("isAlerted", &S::isAlerted)
        .Field("sightDistance", &S::sightDistance)
        .Field("catchDistance", &S::catchDistance)
        .Field("firstRayIgnoredLayers", &S::firstRayIgnoredLayers)
        .Field("secondRayIgnoredLayers", &S::secondRayIgnoredLayers);
    Registry::Register<CurFloorScript>("CurFloorScript").Field("floor", &CurFloorScript::floor);
    // Both values can be tuned by name on each lamp, so two lamps need not flicker alike.
    Registry::Register<LampFlicker>("LampFlicker")
        .Field("steadyIntensity", &LampFlicker::steadyIntensity)
        .Field("stepsPerSecond", &LampFlicker::stepsPerSecond);
    Registry::Register<MinimapCameraScript>("MinimapCameraScript").Field("height", &MinimapCameraScript::height);
    Registry::Register<Random_movement>("Random_movement").Field("direction", &Random_movement::direction);
    Registry::Register<Scaler>("Scaler");
    // The fields and the handlers are two different ways in: setting isOpen only writes the flag,
    // while OpenDoor and CloseDoor run the door's own code. Use the handlers when the door itself
    // should act.
    Registry::Register<DoorContrScript>("DoorContrScript")
        .Field("isOpen", &DoorContrScript::isOpen)
        .Field("isUnlocked", &DoorContrScript::isUnlocked)
        .Handler("OpenDoor", &DoorContrScript::OpenDoor)
        .Handler("CloseDoor", &DoorContrScript::CloseDoor);
    Registry::Register<EnemyOpenDoor>("EnemyOpenDoor");
    // The lock has an action but no visible state, the reverse of BreakGlassScript below, which
    // shows isBroken but offers nothing to call.
    Registry::Register<LockControl>("LockControl").Handler("OpenLock", &LockControl::OpenLock);
    Registry::Register<BreakGlassScript>("BreakGlassScript").Field("isBroken", &BreakGlassScript::isBroken);
    // The two handlers are a pair, and the second is spelled DisActivateHideCamera; a lookup by
    // name has to use that spelling.
    Registry::Register<HidingCam>("HidingCam")
        .Handler("ActivateHideCamera", &HidingCam::ActivateHideCamera)
        .Handler("DisActivateHideCamera", &HidingCam::DisActivateHideCamera);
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
        .Handler("RateAppLink", &UIControls::RateAppLink)
        .Handler("ShowCommercial", &UIControls::ShowCommercial);
}

}  // namespace qh
