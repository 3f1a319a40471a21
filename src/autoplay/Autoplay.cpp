#include "autoplay/Autoplay.h"

#include <cmath>

#include "autoplay/BotGeometry.h"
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
constexpr double kReplanEvery = 3.0;  // seconds between routine replans
constexpr double kStuckWindow = 1.5;  // no progress for this long: stuck
constexpr float kStuckDistance = 0.3f;
constexpr float kDoorLookAhead = 3.5f;     // route length searched for a shut door
constexpr float kDoorStand = 1.4f;         // opens a shut door from this far in front of it
constexpr double kDoorSwing = 0.8;         // waits this long after a door opens
constexpr float kUseReach = 1.3f;          // faces a padlock or an item from this near
constexpr double kOverWait = 1.5;          // seconds the run goes on after the level ends
constexpr float kPanicDistance = 22.0f;    // a hunting enemy further than this is ignored
constexpr double kLeaveHidingAfter = 2.0;  // calm this long before leaving a hiding place
constexpr double kMostLookRound = 30.0;    // seconds; with the enemy about, the bot may wait this long first
constexpr double kFleeRethink = 1.0;       // seconds between choices of where to run
constexpr float kCautionDistance = 12.0f;  // a calm enemy in view this near: keep away from it
constexpr double kCautionFor = 2.0;        // for this long after it was last seen that near
constexpr float kThrowReach = 9.0f;        // throws at a hunting enemy nearer than this
constexpr float kLastResortReach = 6.0f;   // and the task's own item at one nearer than this
constexpr float kHandOffset = 0.3f;        // a held item sits this far right of the view
constexpr float kHandReach = 0.8f;         // and this far in front of it
constexpr float kStairLookAhead = 3.0f;    // route length searched for a flight of stairs
constexpr float kStairKeepClear = 11.0f;   // does not take a flight whose far end the enemy is this near
constexpr float kArmReach = 7.0f;          // picks up a throwable this near on the way
constexpr double kArmFor = 5.0;            // gives up on one it has not got in this long
constexpr float kFoodReach = 6.0f;         // walks over to food this near
constexpr int kFoodWanted = 3;             // while it carries fewer than this
constexpr double kWaryEvery = 0.3;         // seconds between looks at where a calm enemy goes
constexpr double kMostWait = 15.0;         // waits at most this long for it to move off
constexpr double kGoAnywayFor = 8.0;       // then goes on regardless for this long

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
    wary_.Clear();
    waiting_ = false;
    waryCheckAt_ = waitUntil_ = waryIgnoreUntil_ = 0.0;
    mode_ = Mode::Task;
    levelStart_ = Time::time();
    plannedAt_ = -100.0;
    overAt_ = -1.0;
    progressAt_ = 0.0;
    setOutAt_ = senses_.enemy() ? std::uniform_real_distribution<double>(0.0, kMostLookRound)(random_) : 0.0;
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
    report_.stuns = enemy_.stuns();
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
    wary_.Trail(senses_.position());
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
    // Hunted, or in plain view of the enemy and near: get away (it has not seen the bot yet
    // only because it looks elsewhere).
    if (enemy_.visible() && enemy_.distance() < kCautionDistance) lastSeenNear_ = Now();
    const bool exposed = !enemy_.safelyStunned(Now()) && Now() - lastSeenNear_ < kCautionFor;
    const bool danger = (enemy_.hunting() && enemy_.distance() < kPanicDistance) || (enemy_.present() && exposed);
    if (danger && mode_ != Mode::Flee && mode_ != Mode::Throw) {
        mode_ = Mode::Flee;
        ++report_.timesFled;
        route_.Clear();
        fleeChoiceAt_ = 0.0;
        fleeHeld_ = false;
    }
    // Hunted with something in hand and the enemy in reach of a throw: stun it.
    // The task's own item goes too when the enemy is about to catch the bot: it is picked up again after.
    const float reach = HoldsThrowable() ? kThrowReach : HoldsAnything() ? kLastResortReach : 0.0f;
    if (danger && mode_ == Mode::Flee && enemy_.hunting() && enemy_.visible() && enemy_.distance() < reach &&
        enemy_.distance() > 3.3f)
        mode_ = Mode::Throw;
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
    if (!moving || FlatDistance(at, progressMark_) > kStuckDistance) {
        progressMark_ = at;
        progressAt_ = Now();
        if (FlatDistance(at, progressMark_) > 2.0f) stuckHere_ = 0;
        return;
    }
    // A ledge the body cannot step onto (the side of a stair): jump onto it.
    const bool ledge = !route_.empty() && route_.Next(at).y > at.y + 0.15f && FlatDistance(route_.Next(at), at) < 1.5f;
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
        if (FlatDistance(l, at) > 1.4f || std::abs(door.base.y - at.y) > 1.5f) continue;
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
    driver_.Move(FlatDistance(l, senses_.position()) < 1.0f ? -FlatDir(senses_.position(), l) : Vec3{0.0f});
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
        along += FlatDistance(from, corners[i]);
        from = corners[i];
    }
    return false;
}

bool Autoplay::HandleDoorAhead(bool hurry) {
    if (Now() < doorWaitUntil_ && !hurry) {
        driver_.Stand();
        return true;
    }
    const Vec3 at = senses_.position();
    const auto& corners = route_.corners();
    const BotSenses::Door* shut = nullptr;
    float shutAlong = 1e9f;
    for (const BotSenses::Door& door : senses_.doors()) {
        if (door.script->isOpen || std::abs(door.base.y - at.y) > 1.5f) continue;
        if (FlatDistance(door.base, at) > kDoorLookAhead) continue;
        // Is it on the next stretch of the route?
        Vec3 from = at;
        float along = 0.0f;
        for (size_t i = route_.index(); i < corners.size() && along < kDoorLookAhead; ++i) {
            if (RouteFollower::Crosses(door.base, door.across, from, corners[i])) {
                const float here = along + FlatDistance(from, door.base);
                if (here < shutAlong) {
                    shutAlong = here;
                    shut = &door;
                }
                break;
            }
            along += FlatDistance(from, corners[i]);
            from = corners[i];
        }
    }
    if (!shut) return false;
    // Open it from a spot straight in front, clear of the leaf's swing.
    const float side = glm::dot(at - shut->base, shut->across) >= 0.0f ? 1.0f : -1.0f;
    const Vec3 stand = shut->base + shut->across * (side * kDoorStand);
    const float fromStand = FlatDistance(at, stand);
    if (hurry && shut->script->isUnlocked) {
        // Chased: open it on the way, without stopping to stand square in front of it.
        if (fromStand > 0.8f && FlatDistance(at, shut->base) > kDoorStand - 0.3f) return false;
        driver_.Move(FlatDir(at, stand) * 0.5f);
        driver_.Face(shut->base + Vec3{0.0f, 1.1f, 0.0f}, 10.0f);
        if (senses_.Shown(senses_.hud().door) && Now() - lastDoorTap_ > 1.0 && input_.Tap(senses_.hud().door.get())) {
            lastDoorTap_ = Now();
            ++report_.doorsOpened;
        }
        return true;
    }
    if (fromStand > 0.45f && FlatDistance(at, shut->base) > kDoorStand - 0.3f) return false;  // the route leads there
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
    if (FlatDistance(at, target) <= stop && std::abs(at.y - target.y) < 1.6f) {
        driver_.Stand();
        SetRun(false);
        WatchProgress(false);
        return true;
    }
    if (route_.empty() || glm::length(route_.goal() - target) > 0.5f || Now() - plannedAt_ > kReplanEvery)
        Replan(target);
    if (HandleDoorAhead(run)) {
        SetRun(false);
        WatchProgress(false);
        return false;
    }
    // Not up or down a stair into the enemy's arms: wait at its end until it has moved off.
    if (!run && enemy_.present() && !enemy_.safelyStunned(Now())) {
        const Vec3* exit = stairs_.ExitAhead(route_, at, kStairLookAhead);
        if (exit && glm::length(*exit - enemy_.position()) < kStairKeepClear) {
            // Coming this way: off, as from an enemy in view.
            if (enemy_.distance() < kStairKeepClear) lastSeenNear_ = Now();
            report_.goal = "waiting at a stair";
            driver_.Stand();
            WatchProgress(false);
            return false;
        }
    }
    if (!run && KeepOutOfItsWay()) return false;
    Vec3 next = route_.Next(at);
    if (route_.index() + 1 >= route_.corners().size() && FlatDistance(at, next) < 0.35f) next = target;
    const Vec3 dir = FlatDir(at, next);
    driver_.Head(dir);
    // Running walks forward whatever the stick says: run only when facing the way.
    const bool facing = std::abs(driver_.YawError(dir)) < 30.0f;
    SetRun(run && facing);
    driver_.Move(dir);
    WatchProgress(true);
    return false;
}

bool Autoplay::KeepOutOfItsWay() {
    if (!enemy_.present() || enemy_.hunting() || enemy_.stunned()) {
        waiting_ = false;
        wary_.Settle();
        return false;
    }
    if (Now() >= waryCheckAt_) {
        waryCheckAt_ = Now() + kWaryEvery;
        wary_.Watch(enemy_.position(), Now());
        const Vec3 at = senses_.position();
        const bool threat = Now() >= waryIgnoreUntil_ && wary_.Threatened(route_, at);
        if (threat && !waiting_) {
            waiting_ = true;
            waitUntil_ = Now() + kMostWait;
            wary_.ChooseCover(at);
            ++report_.timesWaited;
        }
        if (waiting_ && (!threat || Now() >= waitUntil_)) {
            // It has moved off, or waiting has gone on too long: on along a fresh route.
            if (threat) waryIgnoreUntil_ = Now() + kGoAnywayFor;
            waiting_ = false;
            wary_.Settle();
            route_.Clear();
            return false;
        }
    }
    if (!waiting_) return false;
    report_.goal = "waiting out of sight";
    SetRun(false);
    if (const Vec3* back = wary_.Back(senses_.position())) {
        const Vec3 dir = FlatDir(senses_.position(), *back);
        driver_.Head(dir);
        driver_.Move(dir);
        WatchProgress(true);
    } else {
        driver_.Stand();
        WatchProgress(false);
    }
    return true;
}

void Autoplay::DoTask() {
    // The enemy coming near on the bot's floor ends the look round: better on the way than found standing.
    const bool sameFloor = std::abs(enemy_.position().y - senses_.position().y) < 1.5f;
    if (Now() < setOutAt_ && sameFloor && enemy_.distance() < kCautionDistance) setOutAt_ = Now();
    if (Now() < setOutAt_) {
        // A look round before setting out; its length differs from seed to seed, so runs of
        // one level meet the patrol at different moments.
        report_.goal = "looking round";
        driver_.Stand();
        input_.Look({std::sin(static_cast<float>(Now()) * 1.3f) * 6.0f, 0.0f});
        return;
    }
    if (ArmSelf()) return;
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
            GameObject* button =
                goal.step->kind == ThingKind::ActivationPoint ? hud.activate.get() : hud.deactivate.get();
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
    if (senses_.Shown(hud.hide) && fleeBed_) {
        SetRun(false);
        driver_.Stand();
        if (input_.Tap(hud.hide.get())) ++report_.timesHid;
        return;
    }
    if (s.stamina < 20.0f && s.foodCount > 0 && senses_.Shown(hud.eat)) {
        if (input_.Tap(hud.eat.get())) ++report_.foodEaten;
    }
    // Choose again now and then: the enemy moves, and so does the bot.
    if (Now() >= fleeChoiceAt_) {
        fleeChoiceAt_ = Now() + kFleeRethink;
        fleeBed_ = enemy_.SafeBed(senses_);
        // Keep running for the same spot until it is reached or the enemy is nearer to it.
        const Vec3 at = senses_.position();
        const bool keep = fleeHeld_ && glm::length(fleeTarget_ - at) > 2.5f &&
                          glm::length(fleeTarget_ - enemy_.position()) > glm::length(fleeTarget_ - at) + 2.0f;
        if (!fleeBed_ && !keep) {
            fleeTarget_ = enemy_.FleePoint(senses_);
            fleeHeld_ = true;
        }
    }
    if (GameObject* bed = fleeBed_.get()) {
        report_.goal = "hide";
        GoTo(bed->transform().position(), 0.0f, true);
        return;
    }
    report_.goal = "flee";
    // There already: choose the next spot at once rather than wait for the enemy.
    if (GoTo(fleeTarget_, 2.0f, true)) {
        fleeChoiceAt_ = 0.0;
        fleeHeld_ = false;
    }
}

void Autoplay::DoHidden() {
    report_.goal = "hidden";
    SetRun(false);
    driver_.Stand();
    const bool gone = !enemy_.present() ||
                      (enemy_.calmFor(Now()) >= kLeaveHidingAfter && (enemy_.distance() > 10.0f || !enemy_.visible()));
    if (gone) {
        if (senses_.Shown(senses_.hud().leaveHiding)) input_.Tap(senses_.hud().leaveHiding.get());
        route_.Clear();
        mode_ = Mode::Task;
        fleeBed_ = ObjectRef{};
    }
}

bool Autoplay::ArmSelf() {
    // Only with an enemy about; a throwable never with the hand the level's task needs.
    if (!enemy_.present()) return false;
    GameObject* item = armTarget_.get();
    if (item && Now() > armUntil_) {
        // Not got in time (behind something, out of reach): leave it be from now on.
        armIgnored_[armIgnoredNext_++ % armIgnored_.size()] = armTarget_;
        armTarget_ = ObjectRef{};
        item = nullptr;
    }
    if (!item) {
        if (Now() < armLookAt_) return false;
        armLookAt_ = Now() + 2.0;
        item = NearestWorthFetching();
        if (!item) return false;
        armTarget_ = item;
        armUntil_ = Now() + kArmFor;
    }
    const Vec3 at = item->transform().position();
    if (item->name == "Food") {
        report_.goal = "food";
        GoTo(at, 0.0f);
        return true;
    }
    if (senses_.player().state.isHoldingItem) {
        armTarget_ = ObjectRef{};
        return false;
    }
    report_.goal = "throwable";
    if (GoTo(at, kUseReach)) {
        driver_.Face(at);
        if (senses_.Shown(senses_.hud().pickUp)) input_.Tap(senses_.hud().pickUp.get());
    }
    return true;
}

GameObject* Autoplay::NearestWorthFetching() const {
    const auto& s = senses_.player().state;
    const Vec3 me = senses_.position();
    GameObject* best = nullptr;
    float bestDistance = 1e9f;
    auto consider = [&](const ObjectRef& ref, float reach) {
        GameObject* o = ref.get();
        if (!o || !o->activeInHierarchy() || o->name == "ItemForActivate") return;
        for (const ObjectRef& gone : armIgnored_)
            if (gone.get() == o) return;
        const Vec3 p = o->transform().position();
        const float d = FlatDistance(p, me);
        if (std::abs(p.y - me.y) > 1.0f || d >= reach || d >= bestDistance) return;
        bestDistance = d;
        best = o;
    };
    // Food for the stamina of a later run; a throwable to stun the enemy with.
    if (s.foodCount < kFoodWanted)
        for (const ObjectRef& ref : senses_.foods()) consider(ref, kFoodReach);
    if (!s.isHoldingItem && !planner_.NeedsHand())
        for (const ObjectRef& ref : senses_.pickables()) consider(ref, kArmReach);
    return best;
}

bool Autoplay::HoldsAnything() const {
    const auto& s = senses_.player().state;
    return s.isHoldingItem && s.targetItem.get();
}

bool Autoplay::HoldsThrowable() const {
    const auto& s = senses_.player().state;
    const GameObject* held = s.targetItem.get();
    return s.isHoldingItem && held && held->name != "ItemForActivate";
}

void Autoplay::DoThrow() {
    const BotSenses::Hud& hud = senses_.hud();
    SetRun(false);
    driver_.Stand();
    // The item leaves the hand right of the view: aim that far to the left of the chest.
    const Vec3 right = senses_.player().transform().right();
    const Vec3 target = enemy_.position() + Vec3{0.0f, 1.0f, 0.0f} - right * kHandOffset;
    const bool facing = driver_.Face(target, 4.0f);
    if (!HoldsAnything()) {
        input_.Release();
        mode_ = Mode::Flee;
        return;
    }
    if (!input_.pressing()) {
        if (facing) input_.Press(hud.drop.get());
        return;
    }
    // The bar sweeps up while the button is held; let go at the power that carries the
    // item to the enemy's chest where it is now (it comes nearer while the bar rises).
    const Slider* bar = hud.throwPower;
    const Vec3 flat = enemy_.position() - senses_.position();
    if (bar && bar->value() >= ThrowPowerFor(std::hypot(flat.x, flat.z) - kHandReach)) {
        input_.Release();
        ++report_.throws;
        mode_ = Mode::Flee;
        fleeChoiceAt_ = 0.0;
    }
}

float Autoplay::ThrowPowerFor(float distance) const {
    // A throw leaves the hand at 10 p across and 5 p up (level aim): it drops back to chest
    // height after d when g d^2 / (200 p^2) = d / 2 - rise.
    constexpr float kGravity = 9.81f;
    const float d = std::max(distance, 1.0f);
    const float rise = -0.35f;
    const float p = std::sqrt(kGravity * d * d / (200.0f * (d * 0.5f - rise)));
    return std::clamp(p, 0.2f, 2.2f);
}

}  // namespace qh
