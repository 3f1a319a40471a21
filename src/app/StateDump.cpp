/*
 * Collects the running game's state into one JSON document. BuildStateDump reads global state,
 * services and components found by registered type name, and hands menu, loading and world objects
 * to their own dump functions. DumpComponentFields supplies the common part of the player and
 * enemy sections, to which each adds values of its own. A section whose source is absent is mostly
 * left out, so a reader has to test for the key.
 */
#include "app/StateDump.h"

#include "ads/ADManager.h"
#include "app/FlowStateDump.h"
#include "app/ScriptInputActions.h"
#include "platform/ads/AdCallLog.h"
#include "app/WorldStateDump.h"
#include "autoplay/Autoplay.h"
#include "flow/MenuScript.h"
#include "input/ControlTypeScript.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "player/FirstPersonController.h"
#include "world/MinimapCameraScript.h"
#include "world/StickmanScript.h"

namespace qh {
namespace {
using json = nlohmann::json;

// Returns the first match in the order of world.objects(), skipping destroyed and inactive
// objects. The type must be exactly the registered one; a derived class does not match. That exact
// match is what makes the static_casts in BuildStateDump valid.
const Component* FindByTypeName(World& world, std::string_view typeName) {
    const TypeInfo* t = Registry::Find(typeName);
    if (!t) return nullptr;
    for (const auto& o : world.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (std::type_index(typeid(*c)) == t->type) return c.get();
    }
    return nullptr;
}
// Three plain numbers in braces become a JSON array; only a list of pairs that start with a string
// becomes an object.
json Vector(Vec3 v) { return {v.x, v.y, v.z}; }

// `wonAt` and `caughtAt` are seconds since the level was loaded. The counters run on over scene
// loads, since Autoplay does not reset its report there.
json DumpBot(const Autoplay::Report& r) {
    return {{"rule", r.rule},           {"goal", r.goal},
            {"replans", r.replans},     {"doorsOpened", r.doorsOpened},
            {"timesStuck", r.timesStuck}, {"jumps", r.jumps}, {"timesHid", r.timesHid},
            {"timesFled", r.timesFled}, {"timesWaited", r.timesWaited}, {"throws", r.throws}, {"stuns", r.stuns},
            {"foodEaten", r.foodEaten}, {"wonAt", r.wonAt},
            {"caughtAt", r.caughtAt},   {"inputEvents", r.inputEvents}};
}

// Starts from the registered fields and adds what they cannot show, such as values held by the
// agent and the animator. Without an agent or animator, its keys are missing.
json DumpEnemy(const StickmanScript& enemy) {
    json out = DumpComponentFields(enemy);
    out["forward"] = Vector(enemy.transform().forward());
    if (const NavAgent* agent = enemy.agent) {
        out["agentSpeed"] = agent->speed;
        out["destination"] = Vector(agent->destination());
        out["stoppingDistance"] = agent->stoppingDistance;
        out["velocity"] = Vector(agent->velocity());
    }
    if (const Animator* animator = enemy.animationController) {
        out["WalkSpeed"] = animator->GetFloat("WalkSpeed");
        out["Dizzy"] = animator->GetBool("Dizzy");
    }
    // False both when there is no such object and when it is switched off.
    out["catchObjectShown"] = enemy.catchObject && enemy.catchObject->activeSelf();
    return out;
}
}  // namespace

// A component of an unregistered type gives only its position.
json DumpComponentFields(const Component& c) {
    json out = json::object();
    if (const TypeInfo* t = Registry::Of(c)) {
        // Fields holding another kind of value are skipped without a word.
        for (const auto& f : t->fields) {
            Value v = f.get(c);
            if (auto* b = std::get_if<bool>(&v))
                out[f.name] = *b;
            else if (auto* i = std::get_if<int>(&v))
                out[f.name] = *i;
            else if (auto* x = std::get_if<float>(&v))
                out[f.name] = *x;
        }
    }
    // Written last, so it replaces a registered field of the same name.
    Vec3 p = c.gameObject().transform().position();
    out["position"] = {p.x, p.y, p.z};
    return out;
}

json BuildStateDump(World& world) {
    json d;
    d["scene"] = SceneManager::activeSceneName();
    d["frame"] = Time::frameCount();
    d["time"] = Time::time();
    d["timeScale"] = Time::timeScale();
    // These are statics, not parts of the world, so they appear in every dump, whatever the scene.
    d["selectedLevel"] = MenuScript::selectedLevel;
    d["playerFloor"] = MinimapCameraScript::playerFloor;
    d["enemyFloor"] = MinimapCameraScript::enemyFloor;
    d["activeControlType"] = static_cast<int>(ControlTypeScript::activeControlType);
    if (SettingsStore* s = SettingsStore::current()) d["settings"] = s->ToJson();
    if (const Component* player = FindByTypeName(world, "FirstPersonController")) {
        d["player"] = DumpComponentFields(*player);
        // Where the player looks, in degrees: yaw of the body (-180..180), pitch of the camera (down positive).
        const auto& fpc = static_cast<const FirstPersonController&>(*player);
        // remainder() brings the angle into -180..180: 350 becomes -10 and 190 becomes -170.
        d["player"]["yaw"] = std::remainder(EulerFromQuat(fpc.transform().rotation()).y, 360.0f);
        if (fpc.m_ViewCamera)
            d["player"]["pitch"] =
                std::remainder(EulerFromQuat(fpc.m_ViewCamera->transform().localRotation()).x, 360.0f);
    }
    // These helpers return null when they have nothing to tell, and the key is then left out.
    if (json menu = DumpMenuState(world); !menu.is_null()) d["menu"] = std::move(menu);
    if (json loading = DumpLoadingState(world); !loading.is_null()) d["loading"] = std::move(loading);
    if (json objects = DumpWorldObjects(world); !objects.is_null()) d["world"] = std::move(objects);
    if (const Component* enemy = FindByTypeName(world, "StickmanScript"))
        d["enemy"] = DumpEnemy(static_cast<const StickmanScript&>(*enemy));
    if (const Autoplay* bot = world.GetService<Autoplay>()) d["bot"] = DumpBot(bot->report());
    // Present in every dump, as an empty array when there is no UI.
    d["visibleUi"] = VisibleUi(world);
    d["remoteAdsOff"] = ADManager::remoteAdsOff;
    // Needs both the log service and a live ADManager; with only one of them the key is left out.
    if (const auto* log = world.GetService<AdCallLog>(); log && ADManager::instance) d["ads"] = log->lines();
    d["log"] = Debug::Lines();
    return d;
}

}  // namespace qh
