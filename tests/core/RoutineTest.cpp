/*
 * Checks coroutine routines and delayed calls against an exact count of 1/60 s frames. Timed
 * writes each step with the frame number into its own log, and the tests advance the world and
 * compare the log's size. Waits use scaled time, so changing the time scale stretches or freezes
 * them.
 */
#include <gtest/gtest.h>

#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

struct Timed : Component {
    std::vector<std::pair<std::string, std::int64_t>> log;
    RoutineId id = 0;
    void Note(std::string what) { log.emplace_back(std::move(what), Time::frameCount()); }
    // Logs three entries: one at once, one after a frame and one after a further 0.5 s of scaled
    // time.
    Routine Sequence() {
        Note("first");
        co_await NextFrame{};
        Note("next");
        co_await WaitSeconds{0.5f};
        Note("half");
    }
    void Ping() { Note("ping"); }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { ProcessState::ResetAll(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60);
    }
    World world;
    // Must stay below the world member: members are initialised in order of declaration, and this
    // one creates its object in that world.
    Timed* t = world.CreateObject("t")->AddComponent<Timed>();
};

TEST_F(RoutineTest, FirstStepRunsInsideTheCallerThenWaitsCountScaledTime) {
    t->StartRoutine(t->Sequence());
    ASSERT_EQ(t->log.size(), 1u) << "the first step runs at once";
    Run(1);
    ASSERT_EQ(t->log.size(), 2u);
    EXPECT_EQ(t->log[1].second, 0) << "next frame: resumed in frame 0's routine step";
    Time::SetTimeScale(0.0f);
    Run(100);
    EXPECT_EQ(t->log.size(), 2u) << "a paused game holds timed waits";
    Time::SetTimeScale(1.0f);
    Run(29);
    EXPECT_EQ(t->log.size(), 2u);
    Run(1);
    EXPECT_EQ(t->log.size(), 3u) << "0.5 s = 30 frames of 1/60 s";
}

TEST_F(RoutineTest, InvokeCountsScaledTimeAndCanBeCancelled) {
    t->Invoke(&Timed::Ping, 1.0f);
    Time::SetTimeScale(0.5f);
    // At half speed 119 frames make about 0.992 s of scaled time; the 120th completes the second.
    Run(119);
    EXPECT_TRUE(t->log.empty());
    Run(1);
    EXPECT_EQ(t->log.size(), 1u);
    EXPECT_FALSE(t->IsInvoking());

    t->Invoke(&Timed::Ping, 0.1f);
    t->CancelInvoke(&Timed::Ping);
    // 30 frames at half speed are 0.25 s, well past the 0.1 s delay, so a call that was not
    // cancelled would have shown up.
    Run(30);
    EXPECT_EQ(t->log.size(), 1u);
}

TEST_F(RoutineTest, RoutinesEndWhenStoppedDeactivatedOrDestroyed) {
    t->id = t->StartRoutine(t->Sequence());
    t->StopRoutine(t->id);
    Run(60);
    // Only the entry from the first step is there; 60 frames would have been enough for the other
    // two.
    EXPECT_EQ(t->log.size(), 1u);

    t->StartRoutine(t->Sequence());
    t->gameObject().SetActive(false);
    t->gameObject().SetActive(true);
    Run(60);
    // The second entry is the first step of the new routine, and switching the object on again
    // does not resume the rest.
    EXPECT_EQ(t->log.size(), 2u) << "deactivating the object stops its routines";

    Timed* u = world.CreateObject("u")->AddComponent<Timed>();
    u->StartRoutine(u->Sequence());
    u->Invoke(&Timed::Ping, 0.1f);
    world.Destroy(&u->gameObject());
    Run(60);  // would crash under ASan if a routine outlived its component
    SUCCEED();
}

TEST_F(RoutineTest, ManyRoutinesResumeInTheSameFrame) {
    std::vector<Timed*> all;
    for (int i = 0; i < 100; ++i) {
        all.push_back(world.CreateObject("r")->AddComponent<Timed>());
        all.back()->StartRoutine(all.back()->Sequence());
    }
    // One frame for the NextFrame wait and 30 for the 0.5 s wait.
    Run(31);
    for (auto* r : all) ASSERT_EQ(r->log.size(), 3u);
}

}  // namespace
}  // namespace qh
