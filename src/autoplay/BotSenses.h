#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"

namespace qh {

class DoorContrScript;
class FirstPersonController;
class NavService;
class Slider;
class StickmanScript;
class World;

// What the bot may know of a level, gathered once when the scene loads: what a player sees
// or remembers (the level's things by name, the doors, the HUD's buttons, where the enemy
// is and whether it chases), never anything it could not.
class BotSenses {
public:
    struct Door {
        DoorContrScript* script;
        ObjectRef leaf;
        Vec3 base;    // middle of the doorway at floor level
        Vec3 across;  // flat, the way one walks through it
    };
    struct Hud {
        ObjectRef door, lock, pickUp, drop, eat, hide, leaveHiding, activate, deactivate, run, jump;
        ObjectRef lookAreas[2];
        Slider* throwPower = nullptr;
    };

    // Forgets the old scene and looks at the new one; false outside a level.
    bool Gather(World& world);
    void Forget();

    // In a level whose player has started (its camera found).
    bool ready();
    const FirstPersonController& player() const { return *player_; }
    Vec3 position() const;
    Vec3 eye() const;
    Vec3 forward() const;      // the body's, flat
    Vec3 viewForward() const;  // the camera's, with its pitch
    const Hud& hud() const { return hud_; }
    GameObject* lookArea() const;
    bool Shown(const ObjectRef& widget) const;

    const StickmanScript* enemy() const { return enemy_; }
    const NavService* nav() const { return nav_; }
    const std::vector<Door>& doors() const { return doors_; }
    // The first object of that name the level holds (null once it is gone).
    GameObject* Thing(std::string_view name) const;
    const std::vector<ObjectRef>& beds() const { return beds_; }
    const std::vector<ObjectRef>& foods() const { return foods_; }
    const std::vector<ObjectRef>& pickables() const { return pickables_; }
    const std::vector<Vec3>& waypoints() const { return waypoints_; }

private:
    struct Named {
        std::string_view name;
        ObjectRef object;
    };
    FirstPersonController* player_ = nullptr;
    Transform* camera_ = nullptr;
    const StickmanScript* enemy_ = nullptr;
    const NavService* nav_ = nullptr;
    Hud hud_;
    std::vector<Door> doors_;
    std::vector<Named> things_;
    std::vector<ObjectRef> beds_, foods_, pickables_;
    std::vector<Vec3> waypoints_;
};

}  // namespace qh
