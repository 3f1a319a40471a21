/*
 * Builds a level's objects into a world of its own, turns them into a navmesh and answers each
 * question about the level with path queries on it. Run fixes the order: blockers stand in for
 * shut padlocked doors, the rules are judged while those doors open step by step, and the
 * waypoints come last because that check opens every remaining door for good. The lock flags in
 * locks_ take effect on paths only through Rebuild. Each check adds its verdicts to the shared
 * report, which Run moves out at the end, so a Checker serves for one run.
 */
#include "content/level/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "content/level/LevelBuilder.h"
#include "content/level/LevelGeometry.h"
#include "content/level/WinRoutes.h"
#include "platform/nav/NavService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "player/LevelRules.h"
#include "world/CurFloorScript.h"

namespace qh {
namespace {

// How far a target may lie from where the navmesh lets one stand: the walkable area keeps
// its clearance from walls, and a thing is used from its trigger volume, not its centre.
constexpr float kReachSlack = 0.75f;
// How far in front of a door's wall the player stands to use its padlock.
constexpr float kDoorApproach = 0.9f;
// The blocker reaches 0.3 m to each side of the wall's centre line. A path stopped at its near
// face therefore ends at least 1.2 m (0.9 + 0.3) from the point on the far side, which is more
// than kReachSlack, so a shut door is not taken for a reached one.
constexpr float kBlockerThickness = 0.6f;

// The checker looks at the building and the things; the player is only where it starts.
GameObject* BareStart(World& world, Vec3 position, float yawDegrees) {
    GameObject* player = world.CreateObject("Player");
    player->tag = "Player";
    player->transform().SetPositionAndRotation(position, QuatFromEuler({0.0f, yawDegrees, 0.0f}));
    return player;
}

// Turns the 0-based indices into the 1-based ones of the messages: floor 0, col 2, row 4 reads
// "floor 1, cell [3, 5]".
std::string Where(const LevelThing& t) {
    return "floor " + std::to_string(t.floor + 1) + ", cell [" + std::to_string(t.col + 1) + ", " +
           std::to_string(t.row + 1) + "]";
}

// Holds a reference to the level and pointers to its things, so the level must outlive the checker
// and stay unchanged while it runs.
class Checker {
public:
    explicit Checker(const LevelData& level) : level_(level) {
        // The level's HUD reads its language from a store; nothing here changes a setting.
        world_.AddService(std::make_unique<SettingsStore>(
            (std::filesystem::temp_directory_path() / "quiet-halls-level-check").string()));
        world_.AddService(std::make_unique<PhysicsWorld>());
        // The world owns the service; nav_ is only a plain pointer to it for the path queries
        // below.
        nav_ = world_.AddService(std::make_unique<NavService>(world_));
    }

    LevelCheckReport Run() {
        if (!BuildLevel(world_, level_, &BareStart)) {
            Add(false, "level", "cannot be built (no player start, or a size that is not finite)");
            return std::move(report_);
        }
        // The pointer needs no test here: BuildLevel has already refused a level without a player
        // start.
        start_ = level_.Find(ThingKind::Player)->position;
        // The blockers must exist before the first Rebuild, or the first navmesh would lead
        // straight through the padlocked doors.
        MakeBlockers();
        if (!Rebuild()) {
            Add(false, "navmesh", "none could be built from the level's geometry");
        } else {
            CheckStart();
            CheckRules();
            CheckWaypoints();
        }
        // Looks at objects and cells, not at paths, so it runs even when no navmesh could be
        // built.
        CheckFloorTriggers();
        return std::move(report_);
    }

private:
    // A padlocked door as the navmesh sees it: the placed padlock, the box that shuts the doorway,
    // and a standing point on each side of the wall. A lock goes from shut to unlocked and never
    // back.
    struct Lock {
        const LevelThing* thing;
        GameObject* blocker;
        Vec3 sides[2];
        bool unlocked = false;
    };

    void Add(bool ok, std::string subject, std::string detail) {
        report_.verdicts.push_back({ok, std::move(subject), std::move(detail)});
    }

    // A shut padlocked door is a wall to the navmesh until its padlock is opened.
    void MakeBlockers() {
        for (const LevelThing* t : level_.All(ThingKind::Padlock)) {
            const std::optional<bool> alongX = OpeningRunsAlongX(level_, t->floor, t->col, t->row);
            // A padlock with no wall, door or window cell beside it has no direction to block, so
            // it gets no blocker and is absent from locks_.
            if (!alongX) continue;
            const Vec3 base = level_.CellCenter(t->floor, t->col, t->row);
            // The normal points across the wall: along z for a wall that runs along x, and the
            // other way round. The two standing points lie on it, one on each side.
            const Vec3 normal = *alongX ? Vec3{0.0f, 0.0f, 1.0f} : Vec3{1.0f, 0.0f, 0.0f};
            GameObject* o = world_.CreateObject("ShutPadlockedDoor");
            // Raised by half the door height so that the box stands on the floor, its centre being
            // its middle.
            o->transform().SetPosition(base + Vec3{0.0f, BuildingMetrics::doorHeight / 2, 0.0f});
            auto* box = o->AddComponent<BoxCollider>();
            box->size = *alongX ? Vec3{level_.cellSize, BuildingMetrics::doorHeight, kBlockerThickness}
                                : Vec3{kBlockerThickness, BuildingMetrics::doorHeight, level_.cellSize};
            locks_.push_back({t, o, {base + normal * kDoorApproach, base - normal * kDoorApproach}});
        }
    }

    // Brings the blockers in line with the unlocked flags and then rebuilds the navmesh. Setting a
    // flag changes no path until this has run.
    bool Rebuild() {
        for (Lock& lock : locks_) lock.blocker->SetActive(!lock.unlocked);
        return nav_->Rebuild();
    }

    // A found path is not enough: its last corner must also lie near the target. An end 0.5 m off
    // in both x and z is 0.71 m away and passes, while 0.6 m off in both is 0.85 m and fails. The
    // separate height limit of 1 m keeps a spot on another storey from counting. Each call
    // overwrites corners_.
    bool Reach(Vec3 from, Vec3 to) {
        if (!nav_->CalculatePath(from, to, corners_) || corners_.empty()) return false;
        const Vec3 end = corners_.back();
        return std::hypot(end.x - to.x, end.z - to.z) <= kReachSlack && std::abs(end.y - to.y) <= 1.0f;
    }

    void CheckStart() {
        const LevelThing& start = *level_.Find(ThingKind::Player);
        // A path from the start to itself ends near it only when the navmesh lies within the slack
        // of that point.
        const bool on = Reach(start_, start_);
        Add(on, "player start", (on ? "on the navmesh at " : "off the navmesh at ") + Where(start));
    }

    void CheckRules() {
        const bool padlockWins = LevelHas(LevelRule::PadlockWins, level_.number);
        if (padlockWins) CheckPadlockRoute();
        // Everything after the key is reached on the navmesh that the key opens.
        if (const LevelThing* key = level_.Find(ThingKind::Key); key && Reach(start_, key->position))
            OpenWhatTheKeyOpens();
        // Starts true when the padlock rule applies, because the loop skips that rule and would
        // otherwise lead to a report that there is none to check.
        bool any = padlockWins;
        for (const WinRoute& route : WinRoutes()) {
            // The padlock is proved from the side the player stands on, above.
            if (route.rule == LevelRule::PadlockWins || !LevelHas(route.rule, level_.number)) continue;
            any = true;
            // Each route begins again at the player start, then moves on to each thing as it is
            // reached, so a step is proved from the one before it.
            Vec3 from = start_;
            std::string fromName = "the player start";
            for (const WinStep& step : route.steps) {
                const LevelThing* t = FindStepThing(level_, step);
                if (!t) {
                    Add(false, step.subject,
                        std::string("the level has none (a thing ") +
                            (step.name ? std::string("named \"") + step.name + "\""
                                       : std::string("of kind \"") + ThingKindName(step.kind) + "\"") +
                            ")");
                    break;
                }
                if (!Reach(from, t->position)) {
                    Add(false, step.subject, "at " + Where(*t) + " cannot be reached from " + fromName);
                    // Later steps have no proven place to set out from, so the route ends at its
                    // first failure.
                    break;
                }
                Add(true, step.subject, "at " + Where(*t) + " is reached from " + fromName);
                from = t->position;
                fromName = std::string("the ") + step.subject;
            }
        }
        if (!any) Add(true, "win rule", "level " + std::to_string(level_.number) + " has none to check");
        // Comes after the key has opened its doors, so the exit may lie behind a padlock.
        if (LevelHas(LevelRule::FinalSequence, level_.number)) CheckFinalDoorway();
    }

    // The closing sequence shows its doorway of daylight over the exit, where the player can walk.
    void CheckFinalDoorway() {
        const LevelThing* exit = level_.Find(ThingKind::Exit);
        if (!exit) {
            Add(false, "exit", "the level has none (a thing of kind \"exit\"), which the closing doorway stands over");
            return;
        }
        const bool reached = Reach(start_, exit->position);
        Add(reached, "exit",
            "at " + Where(*exit) + (reached ? " is" : " cannot be") + " reached from the player start");
    }

    // The key is reached with every padlocked door shut, then a padlocked door from the
    // side the player is on.
    void CheckPadlockRoute() {
        const LevelThing* key = level_.Find(ThingKind::Key);
        if (!key) {
            Add(false, "key", "the level has none (a thing of kind \"key\")");
            return;
        }
        if (!Reach(start_, key->position)) {
            Add(false, "key",
                "at " + Where(*key) + " cannot be reached from the player start while the padlocked doors are shut");
            return;
        }
        Add(true, "key", "at " + Where(*key) + " is reached from the player start");
        if (locks_.empty()) {
            Add(false, "padlock", "the level has no padlocked door (a thing of kind \"padlock\" on a door cell)");
            return;
        }
        // One door that can be reached, from either side, is enough; the first one found is the
        // one reported.
        for (const Lock& lock : locks_)
            if (Reach(key->position, lock.sides[0]) || Reach(key->position, lock.sides[1])) {
                Add(true, "padlock", "on the door at " + Where(*lock.thing) + " is reached with the key");
                return;
            }
        Add(false, "padlock", "no padlocked door can be reached from the key");
    }

    // Opens, one after another, every padlock the player can walk up to with the key.
    void OpenWhatTheKeyOpens() {
        // Repeats until a pass opens nothing, because an opened door can lead to another. With
        // door B behind door A, the first pass opens A, the second opens B and the third ends the
        // loop. Within a pass the queries still use the navmesh from before it, as the rebuild
        // follows the pass.
        for (bool opened = true; opened;) {
            opened = false;
            for (Lock& lock : locks_)
                if (!lock.unlocked && (Reach(start_, lock.sides[0]) || Reach(start_, lock.sides[1])))
                    lock.unlocked = opened = true;
            if (opened) Rebuild();
        }
    }

    // The enemy opens every door, padlocked or not.
    void CheckWaypoints() {
        // This leaves the doors open for whatever runs later, so a check that depends on shut
        // padlocks must come before it.
        for (Lock& lock : locks_) lock.unlocked = true;
        Rebuild();
        const LevelThing* enemy = level_.Find(ThingKind::Enemy);
        const std::vector<const LevelThing*> waypoints = level_.All(ThingKind::Waypoint);
        if (!enemy) {
            // A level with neither enemy nor waypoints passes; waypoints without an enemy fail.
            Add(waypoints.empty(), "waypoints",
                waypoints.empty() ? "no enemy and none to walk" : "given, but the level has no enemy");
            return;
        }
        if (!Reach(enemy->position, enemy->position)) {
            Add(false, "enemy", "starts off the navmesh at " + Where(*enemy));
            return;
        }
        if (waypoints.empty()) {
            Add(false, "waypoints", "the enemy has none to patrol");
            return;
        }
        int bad = 0;
        for (std::size_t i = 0; i < waypoints.size(); ++i) {
            const LevelThing& w = *waypoints[i];
            Vec3 on;
            std::string wrong;
            // Sampling comes first to tell a point with no navmesh near it from one that has
            // navmesh but no way to it.
            if (!nav_->SamplePosition(w.position, on, kReachSlack))
                wrong = "is off the navmesh";
            else if (!Reach(enemy->position, w.position))
                wrong = "cannot be reached by the enemy";
            if (wrong.empty()) continue;
            Add(false, "waypoint " + std::to_string(i + 1), "at " + Where(w) + " " + wrong);
            ++bad;
        }
        if (!bad)
            Add(true, "waypoints", "all " + std::to_string(waypoints.size()) + " on the navmesh the enemy reaches");
    }

    void CheckFloorTriggers() {
        for (int f = 0; f < static_cast<int>(level_.floors.size()); ++f) {
            const std::string name = "FloorTrigger" + std::to_string(f + 1);
            const std::string subject = "floor " + std::to_string(f + 1);
            const GameObject* o = world_.Find(name);
            const auto* script = o ? o->GetComponent<CurFloorScript>() : nullptr;
            const auto* box = o ? o->GetComponent<BoxCollider>() : nullptr;
            // Cells and floors count from 0 here, but the trigger's name and its script's floor
            // count from 1.
            if (!script || !box || script->floor != f + 1) {
                Add(false, subject, "has no floor trigger " + name);
                continue;
            }
            // Takes the collider as an axis-aligned box at the object's position; rotation and
            // scale play no part.
            const Vec3 lo = o->transform().position() + box->center - box->size / 2.0f;
            const Vec3 hi = o->transform().position() + box->center + box->size / 2.0f;
            int cells = 0, outside = 0;
            std::string first;
            for (int r = 0; r < level_.depth; ++r)
                for (int c = 0; c < level_.width; ++c) {
                    if (!IsWalkable(level_.At(f, c, r))) continue;
                    ++cells;
                    // Tested 1 m above the floor, since the floor volumes begin slightly above
                    // floor level and a point on the floor itself would count as outside.
                    const Vec3 p = level_.CellCenter(f, c, r) + Vec3{0.0f, 1.0f, 0.0f};
                    if (glm::all(glm::greaterThanEqual(p, lo)) && glm::all(glm::lessThanEqual(p, hi))) continue;
                    // The count is still 0 only at the first cell left out, so that cell alone is
                    // named.
                    if (!outside++) first = "[" + std::to_string(c + 1) + ", " + std::to_string(r + 1) + "]";
                }
            if (outside)
                Add(false, subject,
                    name + " leaves " + std::to_string(outside) + " walkable cells out, the first " + first);
            else
                Add(true, subject, name + " holds its " + std::to_string(cells) + " walkable cells");
        }
    }

    const LevelData& level_;
    World world_;
    NavService* nav_ = nullptr;
    Vec3 start_{0.0f};
    std::vector<Lock> locks_;
    std::vector<Vec3> corners_;
    LevelCheckReport report_;
};

}  // namespace

// An empty list of verdicts counts as ok.
bool LevelCheckReport::ok() const {
    return std::all_of(verdicts.begin(), verdicts.end(), [](const LevelVerdict& v) { return v.ok; });
}

LevelCheckReport CheckLevel(const LevelData& level) { return Checker(level).Run(); }

}  // namespace qh
