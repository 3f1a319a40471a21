/*
 * Builds the extras scene: a small lit stage with three stick figures and, over it, a canvas of
 * buttons that act on them. The CharacterStage component is the link between the two halves:
 * BuildStage fills in its figures and view camera, and BuildButtons binds clicks to its methods.
 * The way back to the main menu goes through a separate MenuButton component. Both components are
 * therefore created on the root object before anything is bound to them.
 */
#include <string>

#include "ads/AdManagerObject.h"
#include "content/menu/MenuKit.h"
#include "content/scenes/FlowScenes.h"
#include "flow/CharacterStage.h"
#include "flow/MenuButton.h"
#include "flow/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StickFigureRig.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace qh {
namespace {

using namespace menu;

const Translations& T(const char* key) { return GameText("extras", key); }

GameObject* Block(World& w, const char* name, Vec3 at, Vec3 size, Vec4 color, SurfaceTexture texture) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale(size);
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->color = color;
    mesh->texture = texture;
    return o;
}

// A stick figure standing at `x` on the stage, facing the audience (+z).
Animator* Figure(World& w, const std::string& name, float x, Vec4 color) {
    GameObject* root = w.CreateObject(name);
    // 0.2 is the top of the Stage block, whose centre is at 0.1 and whose height is 0.2; change
    // them together or the figures sink or float.
    root->transform().SetPosition({x, 0.2f, 0.0f});
    auto* animator = root->AddComponent<Animator>();
    animator->rig = "StickFigureRig";
    // The rig must be built before the loop, which looks up each part below the root by name and
    // uses the result at once. Every name in kPartNames therefore has to exist by then.
    StickFigureRig::Build(*root);
    for (const char* part : StickFigureRig::kPartNames) {
        auto* mesh = root->transform().Find(part)->gameObject().AddComponent<MeshRenderer>();
        mesh->primitive = std::string(part) == "Head" ? Primitive::Sphere : Primitive::Capsule;
        mesh->color = color;
    }
    return animator;
}

void BuildStage(World& w, CharacterStage& stage) {
    Block(w, "Stage", {0, 0.1f, 0}, {12.0f, 0.2f, 5.0f}, {0.55f, 0.40f, 0.26f, 1}, SurfaceTexture::Planks);
    Block(w, "Backdrop", {0, 2.5f, -2.6f}, {14.0f, 5.0f, 0.2f}, {0.35f, 0.18f, 0.20f, 1}, SurfaceTexture::Plaster);
    const Vec4 colors[] = {{0.20f, 0.20f, 0.22f, 1}, {0.25f, 0.45f, 0.85f, 1}, {0.30f, 0.70f, 0.40f, 1}};
    // Gives x = -2.4, 0 and 2.4 for Figure1, Figure2 and Figure3. The order of the list is the
    // order in which the figures stand.
    for (int i = 0; i < 3; ++i)
        stage.figures.push_back(
            Figure(w, "Figure" + std::to_string(i + 1), -2.4f + 2.4f * static_cast<float>(i), colors[i]));
    // One lamp for each figure, at the same x values as above, higher up and towards the audience
    // so that the fronts are lit.
    for (float x : {-2.4f, 0.0f, 2.4f}) {
        GameObject* lamp = w.CreateObject("StageLight");
        lamp->transform().SetPosition({x, 3.2f, 1.6f});
        auto* light = lamp->AddComponent<Light>();
        light->color = {1.0f, 0.9f, 0.75f};
        light->intensity = 1.6f;
        light->range = 7.0f;
    }
    GameObject* eye = w.CreateObject("MainCamera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>()->clearColor = {0.03f, 0.03f, 0.05f, 1.0f};
    eye->AddComponent<AudioListener>();
    // The camera is given no position here; the stage receives its transform instead.
    stage.viewCamera = &eye->transform();
}

void BuildButtons(World& w, CharacterStage& stage, MenuButton& back) {
    // The canvas is put together by hand because menu::Screen would also fill it with the opaque
    // background and cover the stage.
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UiRect>()->SetStretched();
    Words(w, "ExtrasTitleText", Box(w, "ExtrasTitle", canvas, {0, -250}, {900, 64}), T("title"), 44, kAccent);
    Words(w, "ExtrasHintText", Box(w, "ExtrasHint", canvas, {0, -205}, {900, 36}), T("hint"), 22, kSoftText);
    struct Entry {
        const char* name;
        const char* text;
        float x;
        void (CharacterStage::*handler)();
    };
    // The centres are 300 apart and the buttons 260 wide, which leaves a gap of 40. The second
    // column is a key of the extras texts, not the words shown.
    const Entry entries[] = {{"PreviousButton", "previous", -450, &CharacterStage::PreviousFigure},
                             {"PickupButton", "pickup", -150, &CharacterStage::Pickup},
                             {"WaveButton", "wave", 150, &CharacterStage::Wave},
                             {"NextButton", "next", 450, &CharacterStage::NextFigure}};
    for (const Entry& e : entries) {
        Button* b = MakeButton(w, e.name, canvas, {e.x, 225}, {260, 72}, Registry::Bind(stage, e.handler));
        Words(w, std::string(e.name) + "Label", &b->gameObject(), T(e.text), 30);
    }
    Button* backButton =
        MakeButton(w, "BackButton", canvas, {-520, -310}, {200, 64}, Registry::Bind(back, &MenuButton::ButtonClick));
    Words(w, "BackButtonLabel", &backButton->gameObject(), T("back"), 28);
}

}  // namespace

void BuildExtrasScene(World& world) {
    BuildAdManagerObject(world);
    GameObject* root = world.CreateObject("Extras");
    // The buttons call methods on these two component objects, so both must live as long as the
    // canvas does.
    auto* back = root->AddComponent<MenuButton>();
    back->sceneName = SceneManager::Checked(scenes::kMainMenu);
    auto* stage = root->AddComponent<CharacterStage>();
    BuildStage(world, *stage);
    BuildButtons(world, *stage, *back);
}

}  // namespace qh
