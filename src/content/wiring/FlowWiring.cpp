/*
 * Registers the components of the logo, menu, loading and character screens under string names.
 * Each Register call starts a chain in which Field ties a name to a data member and Handler ties
 * one to a method. The compiler checks the member pointers but not the strings, so a renamed
 * string only shows up where something looks it up.
 */
#include "content/wiring/Wiring.h"
#include "flow/CharacterStage.h"
#include "flow/LevelBackKey.h"
#include "flow/LoadingWindowScript.h"
#include "flow/Logo.h"
#include "flow/MainMenuLoad.h"
#include "flow/MenuButton.h"
#include "flow/MenuScript.h"
#include "flow/SceneExit.h"
#include "flow/ShowWhileHidden.h"
#include "flow/TranslateScript.h"
#include "platform/scene/Registry.h"

namespace qh {

void RegisterFlowTypes() {
    Registry::Register<Logo>("Logo");
    Registry::Register<MainMenuLoad>("MainMenuLoad").Handler("LoadMainMenuScene", &MainMenuLoad::LoadMainMenuScene);
    Registry::Register<MenuButton>("MenuButton")
        .Field("sceneName", &MenuButton::sceneName)
        .Handler("ButtonClick", &MenuButton::ButtonClick);
    Registry::Register<SceneExit>("SceneExit");
    // ChooseSwContr, ChooseJoystContr, ChangeContr and SetActiveContrTypeSign are also handler
    // names of ControlTypeScript in RegisterInputTypes, so a change to one of these strings should
    // be checked against both types.
    Registry::Register<MenuScript>("MenuScript")
        .Handler("LoadLevel", &MenuScript::LoadLevel)
        .Handler("SetLanguage", &MenuScript::SetLanguage)
        .Handler("ChooseSwContr", &MenuScript::ChooseSwContr)
        .Handler("ChooseJoystContr", &MenuScript::ChooseJoystContr)
        .Handler("OpenOptionsWindow", &MenuScript::OpenOptionsWindow)
        .Handler("CloseOptionsWindow", &MenuScript::CloseOptionsWindow)
        .Handler("OpenGeneralMenu", &MenuScript::OpenGeneralMenu)
        .Handler("OpenStartGameWindow", &MenuScript::OpenStartGameWindow)
        .Handler("VoteApp", &MenuScript::VoteApp)
        .Handler("OtherApps", &MenuScript::OtherApps)
        .Handler("QuitGame", &MenuScript::QuitGame)
        .Handler("CheckStartSettings", &MenuScript::CheckStartSettings)
        .Handler("UpdateLanguage", &MenuScript::UpdateLanguage)
        .Handler("ChangeContr", &MenuScript::ChangeContr)
        .Handler("SetActiveContrTypeSign", &MenuScript::SetActiveContrTypeSign);
    // hintIndex and commercialShown are state, not settings: writing them by name changes the
    // value without running ShowHint or ShowCommercial.
    Registry::Register<LoadingWindowScript>("LoadingWindowScript")
        .Field("hintIndex", &LoadingWindowScript::hintIndex)
        .Field("commercialShown", &LoadingWindowScript::commercialShown)
        .Handler("ShowHint", &LoadingWindowScript::ShowHint)
        .Handler("ShowCommercial", &LoadingWindowScript::ShowCommercial);
    // One field for each of the ten game languages, the same set that Translate fills through
    // Lang. Another language needs another field here as well as a larger kLanguageCount.
    Registry::Register<TranslateScript>("TranslateScript")
        .Field("lang0", &TranslateScript::lang0)
        .Field("lang2", &TranslateScript::lang2)
        .Field("lang1", &TranslateScript::lang1)
        .Field("lang3", &TranslateScript::lang3)
        .Field("lang4", &TranslateScript::lang4)
        .Field("lang5", &TranslateScript::lang5)
        .Field("lang6", &TranslateScript::lang6)
        .Field("lang7", &TranslateScript::lang7)
        .Field("lang8", &TranslateScript::lang8)
        .Field("lang9", &TranslateScript::lang9)
        .Handler("UpdateLang", &TranslateScript::UpdateLang);
    Registry::Register<ShowWhileHidden>("ShowWhileHidden");
    Registry::Register<LevelBackKey>("LevelBackKey");
    // Setting current by name skips the range check in ShowFigure; a bad index then throws at the
    // next Update, when the camera shot is worked out. ShowFigure takes the index as its argument,
    // the other handlers take none.
    Registry::Register<CharacterStage>("CharacterStage")
        .Field("current", &CharacterStage::current)
        .Handler("ShowFigure", &CharacterStage::ShowFigure)
        .Handler("NextFigure", &CharacterStage::NextFigure)
        .Handler("PreviousFigure", &CharacterStage::PreviousFigure)
        .Handler("Pickup", &CharacterStage::Pickup)
        .Handler("Wave", &CharacterStage::Wave);
}

}  // namespace qh
