#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "autoplay/BotDriver.h"
#include "autoplay/BotInput.h"
#include "autoplay/BotSenses.h"
#include "autoplay/EnemyWatcher.h"
#include "autoplay/GoalPlanner.h"
#include "autoplay/RouteFollower.h"
#include "autoplay/StairMap.h"
#include "autoplay/Wariness.h"
#include "platform/scene/Service.h"

namespace qh {

class UiSystem;
class World;

// The bot that plays a level (--autoplay): each frame, where a window's input enters, it
// looks at what a player could see, decides, and acts through BotInput only. Routes are
// planned on the navmesh when the goal changes, every few seconds and after getting stuck,
// never every frame.
class Autoplay : public Service {
public:
    struct Report {
        const char* rule = "none";  // names from fixed tables: setting one allocates nothing
        const char* goal = "none";
        int replans = 0;
        int doorsOpened = 0;
        int timesStuck = 0;
        int jumps = 0;
        int timesHid = 0;
        int timesFled = 0;
        int timesWaited = 0;  // times it stood off out of a calm enemy's sight
        int throws = 0;
        int stuns = 0;  // times the enemy was seen to fall stunned
        int foodEaten = 0;
        double wonAt = -1.0;  // seconds of game time since the level began
        double caughtAt = -1.0;
        long inputEvents = 0;  // pointer events and axis changes it sent
    };

    // quitWhenOver: ends the run a moment after the level is won or lost (headless reports).
    Autoplay(World& world, std::uint32_t seed, bool quitWhenOver);

    void OnSceneLoaded() override;
    void OnSceneUnloading() override;
    void OnFrameStart() override;

    const Report& report() const { return report_; }

private:
    enum class Mode { Task, Door, Unstick, Flee, Throw };  // Door: shutting a leaf in the way
    struct Door;

    void Think();
    void DoTask();
    void DoFlee();
    void DoHidden();
    void DoThrow();
    bool HoldsThrowable() const;
    bool HoldsAnything() const;
    // With the enemy about, fetches food or (the hand free) a throwable near the way; true while at it.
    bool ArmSelf();
    GameObject* NearestWorthFetching() const;
    float ThrowPowerFor(float distance) const;
    void Unstick();
    void CloseBlockingDoor();
    // Walks the route to target; true once within `stop` of it (across the floor, same storey).
    bool GoTo(Vec3 target, float stop, bool run = false);
    // Opens a shut door that the route goes through; hurry: chased, no stopping square in front.
    bool HandleDoorAhead(bool hurry);
    // A calm enemy near the way ahead: backs off out of its sight and waits; true meanwhile.
    bool KeepOutOfItsWay();
    // Whether the next stretch of the route goes through that door.
    bool RouteCrosses(const BotSenses::Door& door) const;
    void WatchProgress(bool moving);
    void Replan(Vec3 target);
    void SetRun(bool run);
    void Finish();
    double Now() const;

    World& world_;
    UiSystem* ui_ = nullptr;
    BotSenses senses_;
    BotInput input_;
    BotDriver driver_{senses_, input_};
    RouteFollower route_;
    StairMap stairs_;
    GoalPlanner planner_;
    EnemyWatcher enemy_;
    Wariness wary_;
    std::minstd_rand random_;
    bool quitWhenOver_;
    Report report_;

    Mode mode_ = Mode::Task;
    double levelStart_ = 0.0;
    double plannedAt_ = -100.0;
    double modeUntil_ = 0.0;
    double lastDoorTap_ = -100.0;
    double lastJump_ = -100.0;
    double doorWaitUntil_ = 0.0;
    double overAt_ = -1.0;
    Vec3 unstickMove_{0.0f};
    Vec3 progressMark_{0.0f};
    double progressAt_ = 0.0;
    int stuckHere_ = 0;
    Vec3 fleeTarget_{0.0f};
    ObjectRef fleeBed_;
    double fleeChoiceAt_ = 0.0;
    double setOutAt_ = 0.0;
    bool fleeHeld_ = false;  // fleeTarget_ is a chosen spot
    double lastSeenNear_ = -100.0;
    ObjectRef armTarget_;
    double armUntil_ = 0.0;
    double armLookAt_ = 0.0;
    std::array<ObjectRef, 8> armIgnored_{};
    size_t armIgnoredNext_ = 0;
    const BotSenses::Door* blockingLeaf_ = nullptr;
    bool waiting_ = false;  // standing off out of the calm enemy's way
    double waryCheckAt_ = 0.0;
    double waitUntil_ = 0.0;
    double waryIgnoreUntil_ = 0.0;
};

}  // namespace qh
