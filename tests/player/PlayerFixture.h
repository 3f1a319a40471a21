/*
 * Provides the shared base of the player tests: a headless world, a scene built on demand and
 * helpers to step it and feed it input. The constructor sets up the world and the settings store,
 * so a test can store options first; Load then builds the scene, fills in the player and HUD
 * pointers and runs one frame. From there tests alternate between input and Frame. Load may be
 * called repeatedly, and pointers into the former scene have to be fetched again after each call.
 */
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdManagerObject.h"
#include "content/hud/HudWiring.h"
#include "content/player/PlayerBuilder.h"
#include "content/wiring/Wiring.h"
#include "flow/UIControls.h"
#include "input/ControlTypeScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/RunOptions.h"
#include "platform/core/Time.h"
#include "platform/input/CrossPlatformInput.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/Pointers.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "player/FirstPersonController.h"
#include "world/SoundContr.h"
#include "support/GlobalState.h"
#include "support/RunGame.h"

namespace qh::test {

// A level scene named "1" with every platform service of a headless run: a floor, the
// real player at the origin facing +z, and a small HUD holding every reference the
// player and the in-game menus read. One physics step per frame.
class PlayerTest : public ::testing::Test {
protected:
    // Tests turn seconds into frames with this step, so 1 s is 50 frames; changing it also changes
    // what their plain frame counts mean.
    static constexpr float kDt = 0.02f;

    PlayerTest() {
        // Static state outlives a test, so it is reset before the world is made as well as after
        // it is gone.
        ResetGlobals();
        world = MakeHeadlessGameWorld(dir.str(), store);
    }
    ~PlayerTest() override {
        // The world goes first, while the services and globals its objects may still use are in
        // place. The held axes are members and live until after this body, so the addresses given
        // to the input providers stay valid during the teardown.
        world.reset();
        ProcessState::ResetAll();
        ResetGlobals();
    }

    // Builds the level scene with `extra` objects and runs its first frame.
    void Load(const std::function<void(World&)>& extra = {}, Vec3 start = Vec3(0.0f), const std::string& scene = "1") {
        // The extra builder and the start are captured by value, so the registered scene does not
        // refer to arguments that end with this call.
        SceneManager::Register(scene, [this, extra, start](World& w) {
            // Centred at -0.5 and 1 thick, the floor has its surface at height 0 and reaches 30
            // units from the origin each way.
            Box(w, "Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(60.0f, 1.0f, 60.0f));
            BuildAdManagerObject(w);
            BuildHud(w);
            BuildFirstPersonPlayer(w, start, 0.0f);
            // Calling an empty std::function throws, so the default argument has to be skipped.
            // The extra objects come last, after the floor, HUD and player exist.
            if (extra) extra(w);
        });
        SceneManager::Attach(*world);
        SceneManager::LoadNow(*world, scene);
        // Looked up anew on each Load, since the scene just built has its own player and HUD.
        player = world->FindComponent<FirstPersonController>();
        hud = world->FindComponent<UIControls>();
        // This frame already reads the held axes, so one set before Load acts on the new player.
        Frame();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The input frame is advanced before the world steps, once for each world frame.
            Input::NewFrame();
            world->Frame(kDt);
        }
    }

    static GameObject* Box(World& w, const std::string& name, Vec3 position, Vec3 size) {
        GameObject* o = w.CreateObject(name);
        o->transform().SetPosition(position);
        // The position is the centre of the box. There is a collider but no rigid body, so the box
        // stays where it is put.
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    // A loose box with a rigid body, e.g. a bottle to carry and throw.
    static GameObject* Loose(World& w, const std::string& name, Vec3 position, float size = 0.2f,
                             const std::string& tag = "Pick") {
        GameObject* o = Box(w, name, position, Vec3(size));
        o->tag = tag;
        o->AddComponent<Rigidbody>();
        return o;
    }

    // Holds a virtual axis on both input providers until changed.
    void Axis(const std::string& name, float value) {
        for (auto& a : axes_)
            if (a.name == name) {
                // The providers hold the address of this entry, so changing the value in place is
                // enough and the axis is not registered twice.
                a.value = value;
                return;
            }
        axes_.push_back(VirtualAxis{name, value});
        // Registered with the address inside the container, not with that of a temporary.
        CrossPlatformInput::RegisterVirtualAxis(&axes_.back());
        TouchControls::RegisterVirtualAxis(&axes_.back());
    }

    Vec3 Position() const { return player->transform().position(); }
    float HorizontalSpeed() const {
        // Takes the velocity of the character body and leaves out the vertical part, so falling or
        // jumping does not count.
        Vec3 v = player->GetComponent<CharacterBody>()->velocity();
        return glm::length(Vec2(v.x, v.z));
    }
    // Degrees in -180..180.
    static float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }
    // Yaw belongs to the player object and pitch to the camera's local rotation, so each can be
    // read without the other. Wrapping turns 350 into -10 and 600 into -120.
    float Yaw() const { return Wrap(EulerFromQuat(player->transform().rotation()).y); }
    float Pitch() const { return Wrap(EulerFromQuat(player->m_ViewCamera->transform().localRotation()).x); }
    const std::string ClipName() const {
        // Reads the clip assigned to the source, not the one-shots, which tests read separately.
        // With no clip set the result is empty, so a comparison fails without touching a null
        // clip.
        auto& clip = player->m_PlayerAudio->clip;
        return clip ? clip->name() : "";
    }

    // Declared before the world and therefore destroyed after it, so the directory outlasts the
    // world that was given its path.
    TempDir dir;
    std::unique_ptr<World> world;
    SettingsStore* store = nullptr;
    // Null until the first Load. Neither this nor the HUD pointer owns its object.
    FirstPersonController* player = nullptr;
    UIControls* hud = nullptr;

private:
    static void ResetGlobals() { test::ResetGameGlobals(); }

    static GameObject* Widget(World& w, GameObject* parent, const std::string& name) {
        GameObject* o = w.CreateObject(name, parent);
        o->AddComponent<UiRect>();
        return o;
    }
    static Slider* SliderNamed(World& w, GameObject* canvas, const std::string& name) {
        return Widget(w, canvas, name)->AddComponent<Slider>();
    }
    static Button* ButtonNamed(World& w, GameObject* canvas, const std::string& name) {
        return Widget(w, canvas, name)->AddComponent<Button>();
    }

    // Creates the canvas with UIControls on it and fills its references with bare widgets, whose
    // names matter only where tests look them up.
    static void BuildHud(World& w) {
        GameObject* canvas = w.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* ui = canvas->AddComponent<UIControls>();
        auto obj = [&](const char* name) { return Widget(w, canvas, name); };
        ui->sensitivitySlider = SliderNamed(w, canvas, "sensitivitySlider");
        ui->soundVolumeSlider = SliderNamed(w, canvas, "soundVolumeSlider");
        ui->musicVolumeSlider = SliderNamed(w, canvas, "musicVolumeSlider");
        ui->staminaBar = obj("staminaBar");
        // The slider is a child of the stamina bar, so switching the bar off hides both.
        ui->staminaSlider = Widget(w, ui->staminaBar, "staminaSlider")->AddComponent<Slider>();
        ui->throwPowerSlider = SliderNamed(w, canvas, "throwPowerSlider");
        ui->optionsWindow = obj("optionsWindow");
        ui->tasksWindow = obj("tasksWindow");
        ui->helpWindow = obj("helpWindow");
        ui->shortLivedObject = obj("shortLivedObject");
        ui->hudElement1 = obj("hudElement1");
        ui->hudElement2 = obj("hudElement2");
        ui->hudElement3 = obj("hudElement3");
        ui->gameOverWindow = obj("gameOverWindow");
        ui->winWindow = obj("winWindow");
        ui->itemIndicator = obj("itemIndicator");
        // Collects the Button components for the wiring at the end, since UIControls keeps just
        // the game object for several of them, such as the eat button.
        HudPlayerButtons buttons;
        buttons.eat = ButtonNamed(w, canvas, "eatButton");
        ui->eatButton = &buttons.eat->gameObject();
        ui->keyIndicator = obj("keyIndicator");
        buttons.lock = ButtonNamed(w, canvas, "lockButtonHolder");
        ui->lockButtonHolder = &buttons.lock->gameObject();
        buttons.hide = ButtonNamed(w, canvas, "hideButton");
        ui->hideButton = &buttons.hide->gameObject();
        buttons.leaveHiding = ButtonNamed(w, canvas, "leaveHidingButton");
        ui->leaveHidingButton = &buttons.leaveHiding->gameObject();
        buttons.door = ButtonNamed(w, canvas, "doorButtonHolder");
        ui->doorButtonHolder = &buttons.door->gameObject();
        // Here UIControls keeps the Button itself, so the same pointer goes into both structures.
        ui->pickUpButton = buttons.pickUp = ButtonNamed(w, canvas, "pickUpButton");
        ui->dropButton = buttons.drop = ButtonNamed(w, canvas, "dropButton");
        buttons.activate = ButtonNamed(w, canvas, "activateButton");
        ui->activateButton = &buttons.activate->gameObject();
        buttons.deactivate = ButtonNamed(w, canvas, "deactivateButton");
        ui->deactivateButton = &buttons.deactivate->gameObject();
        ui->hudElement4 = obj("hudElement4");
        ui->joystickElement = obj("joystickElement");
        ui->hudElement5 = obj("hudElement5");
        ui->hudElement6 = obj("hudElement6");
        ui->foodCountText = Widget(w, canvas, "foodCountText")->AddComponent<Text>();
        // Kept only in the local structure, which is why tests find this button by its name.
        buttons.run = ButtonNamed(w, canvas, "RunButton");
        // Comes last because it is handed both structures, which have to be filled by then.
        WirePlayerButtons(buttons, *ui);
    }

    // A deque keeps its elements in place when more are appended at the end; a vector could move
    // them and leave the providers with stale addresses.
    std::deque<VirtualAxis> axes_;
};

}  // namespace qh::test
