#include "autoplay/Autoplay.h"

#include <cmath>

#include "content/level/LevelScenes.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "player/FirstPersonController.h"
#include "world/DoorContrScript.h"
#include "world/StickmanScript.h"

namespace qh {
namespace {
constexpr double kReplanEvery = 3.0;      // seconds between routine replans
constexpr double kStuckWindow = 1.5;      // no progress for this long: stuck
constexpr float kStuckDistance = 0.3f;
constexpr float kDoorLookAhead = 3.5f;    // route length searched for a shut door
constexpr float kDoorStand = 1.4f;        // opens a shut door from this far in front of it
constexpr float kDoorNearRoute = 0.7f;
constexpr double kDoorSwing = 0.8;        // waits this long after a door opens
constexpr float kUseReach = 1.3f;         // faces a padlock or an item from this near
constexpr double kOverWait = 1.5;         // seconds the run goes on after the level ends
constexpr float kPanicDistance = 22.0f;   // a hunting enemy further than this is ignored
constexpr double kLeaveHidingAfter = 2.0; // calm this long before leaving a hiding place

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
Vec3 FlatDir(Vec3 from, Vec3 to) {
    Vec3 d = to - from;
    d.y = 0.0f;
    const float l = glm::length(d);
    return l > 1e-4f ? d / l : Vec3{0.0f};
}

}  // namespace

Autoplay::Autoplay(World& world, std::uint32_t seed, bool quitWhenOver)
    : world_(world), random_(seed ? seed : 1u), quitWhenOver_(quitWhenOver) {}

double Autoplay::Now() const { return Time::time() - levelStart_; }

void Autoplay::OnSceneUnloading() {
    input_.ReleaseAll();
    senses_.Forget();
    route_.Clear();
}

void Autoplay::OnSceneLoaded() {
    ui_ = world_.GetService<UiSystem>();
    senses_.Gather(world_);
    route_.Clear();
    mode_ = Mode::Task;
    levelStart_ = Time::time();
    plannedAt_ = -100.0;
    overAt_ = -1.0;
    progressAt_ = 0.0;
    if (const LevelData* level = ActiveLevel()) {
        planner_.Start(level->number);
        stairs_.Read(*level);
        report_.rule = planner_.RuleName();
    }
}

void Autoplay::OnFrameStart() {
    if (!senses_.ready()) return;
    input_.BeginFrame(ui_, senses_.lookArea());
    const auto& s = senses_.player().state;
    if (s.levelWon || s.isCaught) {
        Finish();
        return;
    }
    enemy_.Update(senses_, Now());
    Think();
    report_.inputEvents = input_.events();
}

void Autoplay::Finish() {
    const auto& s = senses_.player().state;
    if (overAt_ < 0.0) {
        overAt_ = Now();
        (s.levelWon ? report_.wonAt : report_.caughtAt) = overAt_;
        report_.goal = s.levelWon ? "won" : "caught";
        input_.ReleaseAll();
        report_.inputEvents = input_.events();
    }
    if (quitWhenOver_ && Now() - overAt_ >= kOverWait) Application::Quit();
}

void Autoplay::Think() {
    const auto& s = senses_.player().state;
    if (s.isHidden) {
        DoHidden();
        return;
    }
    if (mode_ == Mode::Unstick) {
        Unstick();
        return;
    }
    if (mode_ == Mode::Door) {
        CloseBlockingDoor();
        return;
    }
    const bool danger = enemy_.hunting() && enemy_.distance() < kPanicDistance;
    if (danger && mode_ != Mode::Flee && mode_ != Mode::Throw) {
        mode_ = Mode::Flee;
        ++report_.timesFled;
        route_.Clear();
        hideBed_ = nullptr;
    }
    if (!danger && (mode_ == Mode::Flee || mode_ == Mode::Throw)) {
        mode_ = Mode::Task;
        SetRun(false);
        input_.Release();
        route_.Clear();
    }
    if (mode_ == Mode::Flee) {
        DoFlee();
        return;
    }
    if (mode_ == Mode::Throw) {
        DoThrow();
        return;
    }
    DoTask();
}

void Autoplay::SetRun(bool run) {
    const BotSenses::Hud& hud = senses_.hud();
    if (run && !input_.pressing()) input_.Press(hud.run.get());
    if (!run && input_.pressing() && input_.pressed() == hud.run.get()) input_.Release();
}

void Autoplay::Replan(Vec3 target) {
    if (!senses_.nav()) return;
    route_.Plan(*senses_.nav(), senses_.position(), target);
    stairs_.Thread(route_);
    for (const BotSenses::Door& door : senses_.doors()) route_.ThreadDoor(door.base, door.across);
    plannedAt_ = Now();
    ++report_.replans;
}

void Autoplay::WatchProgress(bool moving) {
    const Vec3 at = senses_.position();
    if (!moving || Flat(at, progressMark_) > kStuckDistance) {
        progressMark_ = at;
        progressAt_ = Now();
        if (Flat(at, progressMark_) > 2.0f) stuckHere_ = 0;
        return;
    }
    // A ledge the body cannot step onto (the side of a stair): jump onto it.
    const bool ledge = !route_.empty() && route_.Next(at).y > at.y + 0.15f && Flat(route_.Next(at), at) < 1.5f;
    if (ledge && Now() - progressAt_ > 0.4 && Now() - lastJump_ > 1.0) {
        if (input_.Tap(senses_.hud().jump.get())) {
            lastJump_ = Now();
            ++report_.jumps;
        }
        return;
    }
    if (Now() - progressAt_ < kStuckWindow) return;
    ++report_.timesStuck;
    ++stuckHere_;
    // An open door's leaf standing out into the way: shut it.
    for (const BotSenses::Door& door : senses_.doors()) {
        GameObject* leaf = door.leaf.get();
        if (!door.script->isOpen || !leaf || !door.script->isUnlocked) continue;
        const Vec3 l = leaf->transform().position();
        if (Flat(l, at) > 1.4f || std::abs(door.base.y - at.y) > 1.5f) continue;
        blockingLeaf_ = &door;
        mode_ = Mode::Door;
        modeUntil_ = Now() + 2.0;
        progressAt_ = Now();
        return;
    }
    // Back off at a slant, alternating sides, then plan afresh.
    const float side = (random_() & 1u) ? 1.0f : -1.0f;
    const Vec3 back = -senses_.forward();
    const Vec3 right = senses_.player().transform().right();
    unstickMove_ = glm::normalize(back + right * side * 0.8f);
    mode_ = Mode::Unstick;
    modeUntil_ = Now() + 0.4 + 0.2 * std::min(stuckHere_, 4);
    progressMark_ = at;
    progressAt_ = Now();
}

void Autoplay::CloseBlockingDoor() {
    SetRun(false);
    const BotSenses::Door* door = blockingLeaf_;
    GameObject* leaf = door ? door->leaf.get() : nullptr;
    if (!leaf || !door->script->isOpen || Now() >= modeUntil_) {
        mode_ = Mode::Task;
        route_.Clear();
        progressAt_ = Now();
        return;
    }
    const Vec3 l = leaf->transform().position();
    // Step back from the leaf so it can swing shut past the body.
    driver_.Move(Flat(l, senses_.position()) < 1.0f ? -FlatDir(senses_.position(), l) : Vec3{0.0f});
    driver_.Face(l, 8.0f);
    if (senses_.Shown(senses_.hud().door) && Now() - lastDoorTap_ > 1.2 && input_.Tap(senses_.hud().door.get()))
        lastDoorTap_ = Now();
}

void Autoplay::Unstick() {
    SetRun(false);
    driver_.Move(unstickMove_);
    if (Now() >= modeUntil_) {
        mode_ = Mode::Task;
        route_.Clear();
        progressAt_ = Now();
    }
}

bool Autoplay::RouteCrosses(const BotSenses::Door& door) const {
    const auto& corners = route_.corners();
    Vec3 from = senses_.position();
    float along = 0.0f;
    for (size_t i = route_.index(); i < corners.size() && along < kDoorLookAhead; ++i) {
        if (RouteFollower::Crosses(door.base, door.across, from, corners[i])) return true;
        along += Flat(from, corners[i]);
        from = corners[i];
    }
    return false;
}

bool Autoplay::HandleDoorAhead() {
    if (Now() < doorWaitUntil_) {
        driver_.Stand();
        return true;
    }
    const Vec3 at = senses_.position();
    const auto& corners = route_.corners();
    const BotSenses::Door* shut = nullptr;
    float shutAlong = 1e9f;
    for (const BotSenses::Door& door : senses_.doors()) {
        if (door.script->isOpen || std::abs(door.base.y - at.y) > 1.5f) continue;
        if (Flat(door.base, at) > kDoorLookAhead) continue;
        // Is it on the next stretch of the route?
        Vec3 from = at;
        float along = 0.0f;
        for (size_t i = route_.index(); i < corners.size() && along < kDoorLookAhead; ++i) {
            if (RouteFollower::Crosses(door.base, door.across, from, corners[i])) {
                const float here = along + Flat(from, door.base);
                if (here < shutAlong) {
                    shutAlong = here;
                    shut = &door;
                }
                break;
            }
            along += Flat(from, corners[i]);
            from = corners[i];
        }
    }
    if (!shut) return false;
    // Open it from a spot straight in front, clear of the leaf's swing.
    const float side = glm::dot(at - shut->base, shut->across) >= 0.0f ? 1.0f : -1.0f;
    const Vec3 stand = shut->base + shut->across * (side * kDoorStand);
    const float fromStand = Flat(at, stand);
    if (fromStand > 0.45f && Flat(at, shut->base) > kDoorStand - 0.3f) return false;  // the route leads there
    const auto& s = senses_.player().state;
    if (!shut->script->isUnlocked) {
        // A padlocked door: open the padlock with the key, if the bot has it.
        GameObject* padlock = senses_.Thing("Padlock");
        if (!s.hasKey || !padlock) return false;
        driver_.Stand();
        driver_.Face(padlock->transform().position());
        if (senses_.Shown(senses_.hud().lock)) input_.Tap(senses_.hud().lock.get());
        return true;
    }
    driver_.Move(fromStand > 0.2f ? FlatDir(at, stand) * 0.6f : Vec3{0.0f});
    driver_.Face(shut->base + Vec3{0.0f, 1.1f, 0.0f}, 6.0f);
    if (fromStand < 0.5f && senses_.Shown(senses_.hud().door) && Now() - lastDoorTap_ > 1.2) {
        if (input_.Tap(senses_.hud().door.get())) {
            lastDoorTap_ = Now();
            doorWaitUntil_ = Now() + kDoorSwing;
            ++report_.doorsOpened;
        }
    }
    return true;
}

bool Autoplay::GoTo(Vec3 target, float stop, bool run) {
    const Vec3 at = senses_.position();
    if (Flat(at, target) <= stop && std::abs(at.y - target.y) < 1.6f) {
        driver_.Stand();
        SetRun(false);
        WatchProgress(false);
        return true;
    }
    if (route_.empty() || glm::length(route_.goal() - target) > 0.5f || Now() - plannedAt_ > kReplanEvery)
        Replan(target);
    if (HandleDoorAhead()) {
        SetRun(false);
        WatchProgress(false);
        return false;
    }
    Vec3 next = route_.Next(at);
    if (route_.index() + 1 >= route_.corners().size() && Flat(at, next) < 0.35f) next = target;
    const Vec3 dir = FlatDir(at, next);
    driver_.Head(dir);
    // Running walks forward whatever the stick says: run only when facing the way.
    const bool facing = std::abs(driver_.YawError(dir)) < 30.0f;
    SetRun(run && facing);
    driver_.Move(dir);
    WatchProgress(true);
    return false;
}

void Autoplay::DoTask() {
    const GoalPlanner::Goal goal = planner_.Current(senses_);
    if (!goal.step || !goal.object) {
        report_.goal = goal.step ? "missing" : "waiting";
        driver_.Stand();
        WatchProgress(false);
        return;
    }
    report_.goal = goal.step->subject;
    const BotSenses::Hud& hud = senses_.hud();
    const Vec3 target = goal.object->transform().position();
    switch (goal.action) {
        case GoalPlanner::Action::WalkInto:
            GoTo(target, 0.0f);
            break;
        case GoalPlanner::Action::UsePoint: {
            GameObject* button = goal.step->kind == ThingKind::ActivationPoint ? hud.activate.get() : hud.deactivate.get();
            if (button && button->activeInHierarchy()) {
                driver_.Stand();
                input_.Tap(button);
            } else {
                GoTo(target, 0.0f);
            }
            break;
        }
        case GoalPlanner::Action::Unlock:
            if (senses_.Shown(hud.lock)) {
                driver_.Stand();
                driver_.Face(target);
                input_.Tap(hud.lock.get());
            } else if (GoTo(target, kUseReach)) {
                driver_.Face(target);
            }
            break;
        case GoalPlanner::Action::PickUp:
            if (senses_.player().state.isHoldingItem) {
                // Something else is in hand: put it down first.
                input_.Tap(hud.drop.get());
            } else if (GoTo(target, kUseReach)) {
                driver_.Face(target);
                if (senses_.Shown(hud.pickUp)) input_.Tap(hud.pickUp.get());
            }
            break;
    }
}

void Autoplay::DoFlee() {
    const auto& s = senses_.player().state;
    const BotSenses::Hud& hud = senses_.hud();
    if (senses_.Shown(hud.hide)) {
        SetRun(false);
        driver_.Stand();
        if (input_.Tap(hud.hide.get())) ++report_.timesHid;
        return;
    }
    if (s.stamina < 25.0f && s.foodCount > 0 && senses_.Shown(hud.eat)) {
        if (input_.Tap(hud.eat.get())) ++report_.foodEaten;
    }
    GameObject* bed = enemy_.ReachableBed(senses_);
    if (bed) {
        report_.goal = "hide";
        GoTo(bed->transform().position(), 0.0f, true);
        return;
    }
    report_.goal = "flee";
    if (route_.empty() || Now() - plannedAt_ > 1.0) fleeTarget_ = enemy_.FleePoint(senses_);
    GoTo(fleeTarget_, 0.5f, true);
}

void Autoplay::DoHidden() {
    report_.goal = "hidden";
    SetRun(false);
    driver_.Stand();
    if (enemy_.calmFor(Now()) >= kLeaveHidingAfter || !enemy_.present()) {
        if (senses_.Shown(senses_.hud().leaveHiding)) input_.Tap(senses_.hud().leaveHiding.get());
        route_.Clear();
        mode_ = Mode::Task;
    }
}

void Autoplay::DoThrow() { mode_ = Mode::Flee; }

}  // namespace qh
