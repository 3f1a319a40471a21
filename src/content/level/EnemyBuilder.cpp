/*
 * Assembles the enemy from a level thing: trigger box, navigation agent, footstep source, drawn
 * figure, map arrow and script, plus a separate hidden object for the catch. Figure and CatchView
 * both draw their features through Face, so the enemy and its close-up look alike. StickmanScript
 * is added near the end and given the waypoints, the catch object, the step sound and the two
 * sight masks.
 */
#include "content/level/EnemyBuilder.h"

#include <memory>

#include "content/hud/MinimapHud.h"
#include "content/level/CatchPresentation.h"
#include "content/level/LevelData.h"
#include "content/level/LevelLayers.h"
#include "content/level/ModelParts.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StickFigureRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "world/StickmanScript.h"

namespace qh {
namespace {

// Too tall for the doorways, too thin, arms down to its knees, its head to one side.
constexpr StickFigureRig::Proportions kBuild{1.3f, 0.6f, 1.45f, 14.0f};
// Comes to 2.34. The 1.3 is the first number of kBuild again, so change the two together; the
// trigger box and the agent take their height from here.
constexpr float kHeight = 1.8f * 1.3f;
constexpr Vec4 kSkin{0.03f, 0.03f, 0.035f, 1.0f};
constexpr Vec4 kEyes{0.92f, 0.95f, 0.85f, 1.0f};
constexpr Vec4 kMouth{0.55f, 0.04f, 0.03f, 1.0f};

// Two pale eyes of unequal size set wide and high and a thin red grin turned up at both
// ends, on a head whose own scale is its size (the features are in head units).
void Face(World& world, GameObject* head) {
    // The head's scale multiplies these numbers: on the catch face, 0.42 wide, the left eye's 0.24
    // becomes about 0.1.
    ModelPart(world, head, "EyeL", Primitive::Sphere, {-0.25f, 0.17f, 0.45f}, {0.24f, 0.15f, 0.12f}, kEyes, true);
    ModelPart(world, head, "EyeR", Primitive::Sphere, {0.23f, 0.12f, 0.45f}, {0.18f, 0.11f, 0.12f}, kEyes, true);
    ModelPart(world, head, "Mouth", Primitive::Box, {0.02f, -0.22f, 0.47f}, {0.66f, 0.025f, 0.06f}, kMouth, true);
    ModelPart(world, head, "MouthL", Primitive::Box, {-0.32f, -0.15f, 0.44f}, {0.025f, 0.16f, 0.06f}, kMouth, true);
    ModelPart(world, head, "MouthR", Primitive::Box, {0.36f, -0.14f, 0.43f}, {0.025f, 0.17f, 0.06f}, kMouth, true);
}

void Figure(World& world, GameObject* enemy, Animator& animator) {
    // The rig goes in before the loop, which needs a child of the enemy for each name in
    // kPartNames.
    animator.SetRig(std::make_unique<StickFigureRig>(kBuild));
    for (const char* name : StickFigureRig::kPartNames) {
        GameObject& part = enemy->transform().Find(name)->gameObject();
        const bool head = part.name == "Head";
        DrawShape(part, head ? Primitive::Sphere : Primitive::Capsule, kSkin);
        if (head) Face(world, &part);
    }
}

// The catch: the same face filling the view, a sting and a red flash.
GameObject* CatchView(World& world, const std::shared_ptr<const SoundBank>& bank) {
    GameObject* view = world.CreateObject("CatchObject");
    view->AddComponent<Canvas>()->sortOrder = 50;
    auto* presentation = view->AddComponent<CatchPresentation>();

    GameObject* face = world.CreateObject("CatchFace", view);
    face->transform().SetLocalScale({0.42f, 0.62f, 0.3f});
    DrawShape(*face, Primitive::Sphere, kSkin);
    Face(world, face);
    presentation->face = &face->transform();

    GameObject* flash = world.CreateObject("CatchFlash", view);
    flash->AddComponent<UiRect>()->SetStretched();
    auto* red = flash->AddComponent<Image>();
    // The alpha is a starting value; CatchPresentation overwrites it while the view is shown.
    red->color = {0.75f, 0.0f, 0.0f, 0.85f};
    red->raycastTarget = false;
    presentation->flash = red;

    auto* sting = view->AddComponent<AudioSource>();
    sting->clip = bank->Get("caught");
    sting->pitch = 0.6f;
    sting->playOnAwake = true;
    // Left inactive, so the sting and the flash wait until the object is activated; the fade then
    // starts from its beginning.
    view->SetActive(false);
    return view;
}

}  // namespace

// A mask with a bit set for a layer the ray ignores, not for a layer it can hit.
int EnemyFirstRayIgnoredLayers() { return 1 << kIgnoreRaycastLayer; }

int EnemySecondRayIgnoredLayers(const LevelData& level) {
    // Without enemySeesThroughGlass this equals the first mask, and glass stops the second ray
    // too.
    return EnemyFirstRayIgnoredLayers() | (level.enemySeesThroughGlass ? 1 << kGlassLayer : 0);
}

GameObject* BuildEnemy(World& world, const LevelData& level, const LevelThing& thing,
                       const std::vector<GameObject*>& waypoints) {
    const auto bank = SoundBank::Shared();
    GameObject* enemy = world.CreateObject(thing.name);
    enemy->tag = "Enemy";
    enemy->transform().SetPositionAndRotation(thing.position, QuatFromEuler({0.0f, thing.yaw, 0.0f}));

    // Wider than its body, so a thrown item meets it before it bounces off.
    auto* reach = enemy->AddComponent<BoxCollider>();
    reach->isTrigger = true;
    // Centred half its height up, at 1.17, so the bottom of the box sits at the enemy's origin.
    reach->center = {0.0f, kHeight / 2, 0.0f};
    reach->size = {1.1f, kHeight, 1.1f};
    auto* agent = enemy->AddComponent<NavAgent>();
    agent->speed = StickmanScript::kPatrolSpeed;
    agent->acceleration = 10.0f;
    agent->angularSpeed = 360.0f;
    agent->height = kHeight;

    auto* steps = enemy->AddComponent<AudioSource>();
    steps->spatialBlend = 1.0f;
    steps->minDistance = 2.0f;
    steps->maxDistance = 30.0f;
    steps->volume = 0.8f;

    auto* animator = enemy->AddComponent<Animator>();
    Figure(world, enemy, *animator);

    BuildEnemyArrow(world, enemy);
    auto* script = enemy->AddComponent<StickmanScript>();
    script->waypoints = waypoints;
    // The catch view is an object of its own, not a child of the enemy, so the enemy's moving and
    // turning do not carry it.
    script->catchObject = CatchView(world, bank);
    script->footstepClip = bank->Get("enemyStep");
    script->firstRayIgnoredLayers = EnemyFirstRayIgnoredLayers();
    script->secondRayIgnoredLayers = EnemySecondRayIgnoredLayers(level);
    return enemy;
}

}  // namespace qh
