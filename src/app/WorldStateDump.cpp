/*
 * Lists the doors, padlocks, glass panes and active hiding view of a scene for the state dump. All
 * four kinds are gathered first, because the result is null only when every list is empty, and
 * BuildStateDump then drops the section.
 */
#include "app/WorldStateDump.h"

#include "platform/scene/World.h"
#include "world/BreakGlassScript.h"
#include "world/DoorContrScript.h"
#include "world/HidingCam.h"
#include "world/LockControl.h"

namespace qh {

nlohmann::json DumpWorldObjects(World& world) {
    using json = nlohmann::json;
    const auto doors = world.FindComponents<DoorContrScript>();
    const auto locks = world.FindComponents<LockControl>();
    const auto panes = world.FindComponents<BreakGlassScript>();
    const auto hidingPlaces = world.FindComponents<HidingCam>();
    // One non-empty list is enough for the full section; the other kinds then show as empty
    // arrays.
    if (doors.empty() && locks.empty() && panes.empty() && hidingPlaces.empty()) return nullptr;

    json out = json::object();
    out["doors"] = json::array();
    for (const DoorContrScript* d : doors)
        out["doors"].push_back({{"name", d->gameObject().name}, {"isOpen", d->isOpen}, {"isUnlocked", d->isUnlocked}});
    out["padlocks"] = json::array();
    for (const LockControl* l : locks) {
        const Vec3 p = l->transform().position();
        out["padlocks"].push_back(
            {{"name", l->gameObject().name}, {"position", {p.x, p.y, p.z}}, {"tag", l->gameObject().tag}});
    }
    // `shards` tells whether the pane's brokenGlass reference still leads to an object.
    out["glass"] = json::array();
    for (const BreakGlassScript* g : panes)
        out["glass"].push_back(
            {{"name", g->gameObject().name}, {"isBroken", g->isBroken}, {"shards", g->brokenGlass.get() != nullptr}});
    // The hiding place whose view is on, by its object's name.
    out["hidingCamera"] = nullptr;
    // Stays null when no view is on; if several are, the last in the list wins.
    for (const HidingCam* h : hidingPlaces)
        if (h->hideCamera && h->hideCamera->activeInHierarchy()) out["hidingCamera"] = h->gameObject().name;
    return out;
}

}  // namespace qh
