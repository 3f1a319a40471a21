/*
 * Runs small worlds frame by frame and checks when components wake, update, switch off and die.
 * Probe components append their hook calls to one global list, and the tests compare that list
 * with the expected order. The fixture resets the process-wide state and empties the list before
 * each test, since both outlive a single world. Activation, lookup, delayed destruction,
 * reparenting and a failing Start are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

// Shared by all probes, so it shows the order of hooks across objects; tests clear it to look at
// one phase alone.
std::vector<std::string> g_events;

struct Probe : Component {
    std::string tagName;
    explicit Probe(std::string t = "") : tagName(std::move(t)) {}
    void Awake() override { g_events.push_back(tagName + ".Awake"); }
    void OnEnable() override { g_events.push_back(tagName + ".OnEnable"); }
    void Start() override { g_events.push_back(tagName + ".Start"); }
    void FixedUpdate() override { g_events.push_back(tagName + ".FixedUpdate"); }
    void Update() override { g_events.push_back(tagName + ".Update"); }
    void LateUpdate() override { g_events.push_back(tagName + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(tagName + ".OnDestroy"); }
};

// Sees whether the other probe already woke when its own Awake runs.
struct Peer : Component {
    GameObject* other = nullptr;
    // Set from a lookup by object name, so it tells that "b" exists, not that its components have
    // woken.
    bool otherExisted = false;
    void Awake() override { otherExisted = gameObject().world().Find("b") != nullptr; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs after the world member is constructed but before the test body creates objects.
        ProcessState::ResetAll();
        g_events.clear();
    }
    World world;
};

TEST_F(LifecycleTest, BatchCreatesEveryObjectBeforeAnyAwakeThenRunsHooksInFrameOrder) {
    world.BeginBatch();
    auto* peer = world.CreateObject("a")->AddComponent<Peer>();
    // Events carry the probe's label, not the object's name: the object "a2" reports as "a".
    world.CreateObject("a2")->AddComponent<Probe>("a");
    world.CreateObject("b")->AddComponent<Probe>("b");
    EXPECT_TRUE(g_events.empty());
    world.EndBatch();
    EXPECT_TRUE(peer->otherExisted);

    // Awake and OnEnable run as a pair for each component, not all Awakes first. The peer logs
    // nothing, so it is absent here.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    g_events.clear();
    world.Frame(0.02f);
    // Each phase passes over all components before the next phase begins, and this 0.02 s frame
    // holds exactly one fixed step.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                                  "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, AnObjectActivatedWhileTheSceneIsBuiltWakesWithTheRest) {
    world.BeginBatch();
    GameObject* late = world.CreateObject("late");
    late->SetActive(false);
    late->AddComponent<Probe>("late");
    late->SetActive(true);
    EXPECT_TRUE(g_events.empty());
    world.EndBatch();
    EXPECT_EQ(g_events, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
}

TEST_F(LifecycleTest, ActivationCallsEnableAndDisableAndWakesLateObjectsOnce) {
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", parent);
    // Switched off before the probe is added, so the child is already inactive through its parent
    // and the probe must not wake.
    parent->SetActive(false);
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(g_events.empty()) << "an inactive object is not woken";
    world.Frame(1.0f / 60);
    EXPECT_TRUE(g_events.empty());

    parent->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    // Switching off and on again repeats OnDisable and OnEnable, but Awake stays a one-time call.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, FindByNameAndTagSeesActiveObjectsOnly) {
    GameObject* a = world.CreateObject("Door");
    a->tag = "Door";
    GameObject* b = world.CreateObject("Door");
    b->tag = "Door";
    // The inactive object was created first under the same name and tag, so a lookup must pass
    // over it to reach the second.
    a->SetActive(false);
    EXPECT_EQ(world.Find("Door"), b);
    EXPECT_EQ(world.FindWithTag("Door"), b);
    EXPECT_EQ(world.FindAllWithTag("Door").size(), 1u);
    b->SetActive(false);
    EXPECT_EQ(world.Find("Door"), nullptr);
    EXPECT_EQ(world.FindWithTag("Door"), nullptr);

    GameObject* p = world.CreateObject("p");
    world.CreateObject("inner", p);
    p->SetActive(false);
    EXPECT_EQ(world.Find("inner"), nullptr) << "a child of an inactive parent is inactive";
}

TEST_F(LifecycleTest, DestructionHappensAtTheEndOfTheFrameOrAfterItsDelay) {
    GameObject* now = world.CreateObject("now");
    now->AddComponent<Probe>("now");
    GameObject* later = world.CreateObject("later");
    later->AddComponent<Probe>("later");
    // The references turn false once their object is gone, which a raw pointer could not show.
    ObjectRef nowRef(now), laterRef(later);
    world.Frame(1.0f / 60);
    g_events.clear();

    world.Destroy(now);
    world.Destroy(later, 0.5f);
    EXPECT_TRUE(nowRef) << "still there until the end of the frame";
    // This frame removes the first object and also uses up 1/60 s of the other one's delay.
    world.Frame(1.0f / 60);
    EXPECT_FALSE(nowRef);
    EXPECT_TRUE(laterRef);
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "now.OnDestroy"), g_events.end());

    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_TRUE(laterRef) << "delayed destruction counts scaled time";
    Time::SetTimeScale(1.0f);
    // With the earlier frame this makes 29 frames, about 0.483 s; the next one reaches 0.5 s. The
    // 60 frames at time scale 0 add nothing.
    for (int i = 0; i < 28; ++i) world.Frame(1.0f / 60);
    EXPECT_TRUE(laterRef) << "29 of the 30 frames of 0.5 s";
    world.Frame(1.0f / 60);
    EXPECT_FALSE(laterRef);
}

TEST_F(LifecycleTest, TransformHierarchyKeepsWorldPoseWhenReparented) {
    GameObject* p = world.CreateObject("p");
    p->transform().SetPosition({1, 2, 3});
    p->transform().SetEulerAngles({0, 90, 0});
    GameObject* c = world.CreateObject("c");
    c->transform().SetPosition({1, 2, 4});
    c->transform().SetParent(&p->transform());
    EXPECT_NEAR(glm::distance(c->transform().position(), Vec3(1, 2, 4)), 0.0f, 1e-5f);
    // The child lies one unit along world +z from the parent. After the yaw of 90 the parent's
    // local x axis points to world -z, so that offset becomes -1 on local x.
    EXPECT_NEAR(glm::distance(c->transform().localPosition(), Vec3(-1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(p->transform().forward(), Vec3(1, 0, 0)), 0.0f, 1e-5f) << "yaw 90 faces +x";
    EXPECT_EQ(p->transform().GetChild(0), &c->transform());
    // An index past the last child gives null.
    EXPECT_EQ(p->transform().GetChild(1), nullptr);
}

}  // namespace
}  // namespace qh

namespace qh {
namespace {

struct Fragile : Component {
    int* missing = nullptr;
    int updates = 0;
    // The pointer is left null in the test, so Require fails here and Start does not complete.
    void Start() override { Require(missing, "Fragile.missing"); }
    void Update() override { ++updates; }
};

TEST(StartFailureTest, AComponentWhoseStartFailsIsLoggedAndSwitchedOff) {
    ProcessState::ResetAll();
    Debug::Clear();
    World world;
    auto* f = world.CreateObject("fragile")->AddComponent<Fragile>();
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
    // Update must not run even once, not even in the frame in which Start failed.
    EXPECT_EQ(f->updates, 0);
    EXPECT_FALSE(f->enabled());
    EXPECT_TRUE(Debug::Contains("NullReferenceException: Fragile.missing"));
}

}  // namespace
}  // namespace qh
