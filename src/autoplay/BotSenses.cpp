/*
 * Scans the scene's objects once and sorts them by name, tag or component into lists and HUD
 * slots, which the later queries read without searching again. Gather empties everything before it
 * fills it. The camera is picked up afterwards by ready(), so position() and forward() need a
 * successful Gather, while eye() and viewForward() also need ready() to have returned true.
 */
#include "autoplay/BotSenses.h"

#include <array>
#include <string>

#include "platform/nav/NavService.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Slider.h"
#include "player/FirstPersonController.h"
#include "world/DoorContrScript.h"
#include "world/StickmanScript.h"

namespace qh {
namespace {
// The things a level's rules name; the bot looks them up by these names.
constexpr std::array<std::string_view, 8> kThingNames{"Key",         "Padlock",        "Loot", "ItemForDisactivate",
                                                      "ActivateObj", "DisActivateObj", "Home", "ItemForActivate"};
}  // namespace

// Drops the raw pointers into the scene along with the lists. A pointer kept to an entry of
// doors() is invalid after this.
void BotSenses::Forget() {
    player_ = nullptr;
    camera_ = nullptr;
    enemy_ = nullptr;
    nav_ = nullptr;
    hud_ = Hud{};
    doors_.clear();
    things_.clear();
    beds_.clear();
    foods_.clear();
    pickables_.clear();
    waypoints_.clear();
}

bool BotSenses::Gather(World& world) {
    Forget();
    player_ = world.FindComponent<FirstPersonController>();
    // No player means no level; everything stays empty from the Forget above.
    if (!player_) return false;
    enemy_ = world.FindComponent<StickmanScript>();
    nav_ = world.GetService<NavService>();
    int lookAreas = 0;
    for (const auto& owned : world.objects()) {
        GameObject* o = owned.get();
        if (o->destroyed()) continue;
        const std::string& n = o->name;
        // The stored name is a view of the constant table, not of the object's own string, so it
        // stays valid whatever happens to the object.
        for (std::string_view name : kThingNames)
            if (n == name) things_.push_back({name, o});
        if (n == "Bed") beds_.emplace_back(o);
        if (n == "Food") foods_.emplace_back(o);
        if (o->tag == "Pick") pickables_.emplace_back(o);
        if (n == "doorButtonHolder") hud_.door = o;
        if (n == "lockButtonHolder") hud_.lock = o;
        if (n == "pickUpButton") hud_.pickUp = o;
        if (n == "dropButton") hud_.drop = o;
        if (n == "eatButton") hud_.eat = o;
        if (n == "hideButton") hud_.hide = o;
        if (n == "leaveHidingButton") hud_.leaveHiding = o;
        if (n == "activateButton") hud_.activate = o;
        if (n == "deactivateButton") hud_.deactivate = o;
        if (n == "RunButton") hud_.run = o;
        if (n == "JumpButton") hud_.jump = o;
        // Keeps the first two areas found, as the array has room for no more; lookArea() later
        // picks whichever is shown.
        if (n == "LookArea" && lookAreas < 2) hud_.lookAreas[lookAreas++] = o;
        if (n == "throwPowerSlider") hud_.throwPower = o->GetComponent<Slider>();
        if (auto* door = o->GetComponent<DoorContrScript>()) {
            // The doorway's place and direction come from the parent when there is one, otherwise
            // from the door object itself. The leaf stays null if no child has that name.
            Transform* trigger = o->transform().parent();
            GameObject* leaf = nullptr;
            for (Transform* child : o->transform().children())
                if (child->gameObject().name == "DoorLeaf") leaf = &child->gameObject();
            const Transform& frame = trigger ? *trigger : o->transform();
            Vec3 across = frame.forward();
            // Flattened before normalizing, so a tilted frame still gives a level direction of
            // length 1. The frame's forward must not point straight up or down.
            across.y = 0.0f;
            doors_.push_back({door, leaf, frame.position(), glm::normalize(across)});
        }
    }
    // Positions are copied in child order; a level without this object just has no waypoints.
    if (GameObject* route = world.Find("Waypoints"))
        for (Transform* w : route->transform().children()) waypoints_.push_back(w->position());
    return true;
}

bool BotSenses::ready() {
    // Can be called every frame: the camera is looked for until found, then kept until Forget.
    if (!player_) return false;
    // The controller finds its camera when it starts, after the scene is built.
    if (!camera_ && player_->m_ViewCamera) camera_ = &player_->m_ViewCamera->transform();
    return camera_ != nullptr;
}

Vec3 BotSenses::position() const { return player_->transform().position(); }
Vec3 BotSenses::eye() const { return camera_->position(); }

Vec3 BotSenses::forward() const {
    Vec3 f = player_->transform().forward();
    f.y = 0.0f;
    const float l = glm::length(f);
    // Falls back to +z when the flat part is nearly zero, so callers get a unit vector and never a
    // division by zero.
    return l > 1e-6f ? f / l : Vec3{0.0f, 0.0f, 1.0f};
}

Vec3 BotSenses::viewForward() const { return camera_->forward(); }

GameObject* BotSenses::lookArea() const {
    for (const ObjectRef& area : hud_.lookAreas)
        if (Shown(area)) return area.get();
    // With null here BotInput starts no look drag.
    return nullptr;
}

bool BotSenses::Shown(const ObjectRef& widget) const {
    GameObject* o = widget.get();
    return o && o->activeInHierarchy();
}

GameObject* BotSenses::Thing(std::string_view name) const {
    for (const Named& t : things_)
        if (t.name == name)
            if (GameObject* o = t.object.get()) return o;
    return nullptr;
}

}  // namespace qh
