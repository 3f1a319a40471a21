/*
 * Drives bodies, kinematic objects and a character through trigger volumes and compares the enter
 * and exit events, in order, with what each side should have been told. The fixture gives every
 * test a volume named Glass with a log on it; tests add further volumes, bodies and logs, then
 * advance the world with Step. Events arise during steps, so a change made by code shows in the
 * logs only after stepping. A log names the other party, which is why the volume's log holds the
 * body's name and the body's log the volume's.
 */
#include "physics/PhysicsFixture.h"

namespace qh::test {
namespace {

using Events = std::vector<std::string>;

// Moves its object along a fixed velocity each physics step, the way a nav agent does.
class Mover : public Component {
public:
    void FixedUpdate() override { transform().Translate(velocity * Time::fixedDeltaTime()); }
    Vec3 velocity{0.0f};
};

// The shared volume is 0.5 thick and centred at z 5, so it spans z 4.75 to 5.25, x -2 to 2 and y 0
// to 4. Tests that need a place free of it work elsewhere.
class TriggerTest : public PhysicsTest {
protected:
    TriggerTest() {
        volume = Trigger("Glass", Vec3(0.0f, 2.0f, 5.0f), Vec3(4.0f, 4.0f, 0.5f));
        volumeLog = volume->AddComponent<TriggerLog>();
    }
    // A body flying through the volume along +z without gravity.
    GameObject* Thrown(const std::string& name) {
        // Starts at the volume's height, and with gravity off it holds that height all the way
        // through.
        GameObject* o = Body(name, Vec3(0.0f, 2.0f, 0.0f), 0.3f);
        auto* rb = o->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetVelocity(Vec3(0.0f, 0.0f, 10.0f));
        return o;
    }
    GameObject* volume;
    TriggerLog* volumeLog;
};

TEST_F(TriggerTest, ThrownBodyGivesOneEnterAndOneExitToBothSides) {
    GameObject* item = Thrown("Bottle");
    auto* itemLog = item->AddComponent<TriggerLog>();

    // At 0.02 s a step this is 2 s, enough for about 20 m of flight, well beyond the volume.
    Step(100);

    EXPECT_EQ(volumeLog->events, (Events{"enter:Bottle", "exit:Bottle"}));
    EXPECT_EQ(itemLog->events, (Events{"enter:Glass", "exit:Glass"}));
    EXPECT_GT(item->transform().position().z, 10.0f) << "a trigger does not stop what passes";
}

TEST_F(TriggerTest, FastSmallBodyCrossingAThinVolumeWithinOneStepIsSeen) {
    GameObject* pane = Trigger("Pane", Vec3(0.0f, 2.0f, 10.3f), Vec3(4.0f, 4.0f, 0.05f));
    auto* paneLog = pane->AddComponent<TriggerLog>();
    GameObject* stone = world.CreateObject("Stone");
    // Steps of 0.6 m put the stone at 9.8 and then 10.4. With its radius of 0.05 it overlaps the
    // pane, z 10.275 to 10.325, at neither place, so a test of resting positions alone would miss
    // the crossing.
    stone->transform().SetPosition(Vec3(0.0f, 2.0f, 8.0f));
    stone->AddComponent<SphereCollider>()->radius = 0.05f;
    auto* rb = stone->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity(Vec3(0.0f, 0.0f, 30.0f));  // 0.6 m a step, the pane is 0.05 thick

    Step(10);

    EXPECT_EQ(paneLog->events, (Events{"enter:Stone", "exit:Stone"}));
}

TEST_F(TriggerTest, LeavingTheSimulationInsideSendsTheExitOnce) {
    struct Case {
        const char* how;
        // A plain function pointer is enough because the lambdas capture nothing; the world and
        // the object are handed in.
        void (*leave)(World&, GameObject&);
        bool comesBack;
    };
    const Case cases[] = {
        {"destroyed", [](World& w, GameObject& o) { w.Destroy(&o); }, false},
        {"deactivated", [](World&, GameObject& o) { o.SetActive(false); }, true},
        {"collider disabled", [](World&, GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The volume and its log live through all the cases, so each one starts by dropping the
        // events of the one before.
        volumeLog->events.clear();
        GameObject* item = Body("Key", Vec3(0.0f, 2.0f, 5.0f), 0.2f);
        // Kinematic, so the key stays at the volume's centre although nothing holds it up.
        item->GetComponent<Rigidbody>()->SetKinematic(true);
        Step(2);
        ASSERT_EQ(volumeLog->events, (Events{"enter:Key"}));

        c.leave(world, *item);
        // More than one step, so that an exit repeated on a later step would show up in the log.
        Step(3);
        EXPECT_EQ(volumeLog->events, (Events{"enter:Key", "exit:Key"}));

        // After the destroyed case the pointer to the item must not be used again, which is what
        // comesBack guards. The other two cases must produce a fresh enter once the item returns.
        if (c.comesBack) {
            // Both switches are turned back on whichever one the case had turned off.
            item->SetActive(true);
            item->GetComponent<BoxCollider>()->SetEnabled(true);
            Step(2);
            EXPECT_EQ(volumeLog->events, (Events{"enter:Key", "exit:Key", "enter:Key"}));
            world.Destroy(item);
            Step(1);
        }
    }
}

// A bottle thrown onto a bed: it lands inside the volume and falls asleep there. Sleep is not
// leaving; only its destruction sends the exit.
TEST_F(TriggerTest, ThrownBodyAsleepInsideStaysInsideUntilDestroyed) {
    Floor();
    GameObject* bed = Trigger("Bed", Vec3(0.0f, 0.5f, 3.0f), Vec3(2.0f, 1.0f, 2.0f));
    auto* bedLog = bed->AddComponent<TriggerLog>();
    GameObject* item = Body("Bottle", Vec3(0.0f, 1.5f, 0.0f), 0.3f);
    // At 3.5 along z the bottle needs about 0.57 s to reach the bed's near side at z 2; the upward
    // speed of 2 keeps it in the air longer.
    item->GetComponent<Rigidbody>()->SetVelocity(Vec3(0.0f, 2.0f, 3.5f));
    auto* itemLog = item->AddComponent<TriggerLog>();

    Step(300);

    // Without this the test could pass with a body that is still awake and say nothing about
    // sleep.
    ASSERT_TRUE(item->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_NEAR(item->transform().position().z, 3.0f, 1.0f) << "came to rest on the bed";
    EXPECT_EQ(bedLog->events, (Events{"enter:Bottle"}));
    EXPECT_EQ(itemLog->events, (Events{"enter:Bed"}));

    world.Destroy(item);
    Step(3);
    EXPECT_EQ(bedLog->events, (Events{"enter:Bottle", "exit:Bottle"}));
}

// Pairs where nothing moved are not retested, so whatever moves one side out, by code or by
// the simulation, must still end it; and while nothing moves, the pair stays as it was.
TEST_F(TriggerTest, AsleepInsideLeavesOnlyWhenOneSideMoves) {
    struct Case {
        const char* how;
        void (*change)(GameObject& body, GameObject& zone);
        bool leaves;
    };
    // The first row is the control: it runs the same steps with no change and must leave the pair
    // as it was. The other rows cover a move of the body, a move of the zone, and a push through
    // the simulation.
    const Case cases[] = {
        {"nothing moves", [](GameObject&, GameObject&) {}, false},
        {"body placed elsewhere by code",
         [](GameObject& b, GameObject&) { b.transform().SetPosition(Vec3(6.0f, 0.3f, 0.0f)); }, true},
        {"zone moved away by code",
         [](GameObject&, GameObject& z) { z.transform().SetPosition(Vec3(-6.0f, 0.5f, 0.0f)); }, true},
        {"body woken and pushed out",
         [](GameObject& b, GameObject&) { b.GetComponent<Rigidbody>()->SetVelocity(Vec3(8.0f, 0.0f, 0.0f)); }, true},
    };
    Floor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject* zone = Trigger("Zone", Vec3(0.0f, 0.5f, 0.0f), Vec3(2.0f, 1.0f, 2.0f));
        auto* zoneLog = zone->AddComponent<TriggerLog>();
        GameObject* box = Body("Box", Vec3(0.0f, 0.3f, 0.0f), 0.3f);
        // The body has to be asleep before the change, otherwise the pair would be retested anyway
        // and the case would prove nothing.
        Step(200);
        ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
        ASSERT_EQ(zoneLog->events, (Events{"enter:Box"}));

        // The zone reaches to x 1 and -1. The body is put at x 6, or the zone at x -6, which
        // separates them clearly, and the push of 8 m/s has 1.2 s to carry the body out.
        c.change(*box, *zone);
        Step(60);
        EXPECT_EQ(zoneLog->events, c.leaves ? (Events{"enter:Box", "exit:Box"}) : (Events{"enter:Box"}));
        // Both objects go before the next case builds its own in the same place, or the old box
        // would meet the new zone.
        world.Destroy(box);
        world.Destroy(zone);
        Step(1);
    }
}

TEST_F(TriggerTest, ReportsMovingCollidersOnlyNeverStaticOnes) {
    Box("Pillar", Vec3(0.0f, 2.0f, 5.0f), Vec3(0.5f));  // static, inside the volume

    GameObject* agent = world.CreateObject("Enemy");
    agent->transform().SetPosition(Vec3(0.0f, 1.0f, 2.0f));
    auto* capsule = agent->AddComponent<BoxCollider>();
    // There is no Rigidbody on this object; the flag on the collider is what marks it as moving,
    // unlike the pillar.
    capsule->kinematic = true;
    agent->AddComponent<Mover>()->velocity = Vec3(0.0f, 0.0f, 3.0f);

    GameObject* player = world.CreateObject("Player");
    // Waits at z 8, behind the volume, so it sends nothing while the agent crosses. The later Move
    // of -3 brings it to z 5, inside.
    player->transform().SetPosition(Vec3(1.0f, 0.0f, 8.0f));
    player->AddComponent<CharacterBody>();

    // At 3 m/s for 1.6 s the agent goes from z 2 to 6.8.
    Step(80);  // the agent crosses the volume and leaves it
    player->GetComponent<CharacterBody>()->Move(Vec3(0.0f, 0.5f, -3.0f));
    Step(2);

    // The player is still inside at the end, hence no exit for it, and the pillar appears nowhere
    // although it was inside throughout.
    EXPECT_EQ(volumeLog->events, (Events{"enter:Enemy", "exit:Enemy", "enter:Player"}));
}

TEST_F(TriggerTest, ColliderOnAChildAlsoReportsToItsRigidBodyObject) {
    GameObject* item = world.CreateObject("Crate");
    item->transform().SetPosition(Vec3(0.0f, 2.0f, 0.0f));
    GameObject* part = world.CreateObject("Lid", item);
    part->transform().SetLocalPosition(Vec3(0.0f, 0.2f, 0.0f));
    part->AddComponent<BoxCollider>()->size = Vec3(0.3f);
    auto* rb = item->AddComponent<Rigidbody>();
    auto* bodyLog = item->AddComponent<TriggerLog>();
    auto* partLog = part->AddComponent<TriggerLog>();
    rb->SetUseGravity(false);
    rb->SetVelocity(Vec3(0.0f, 0.0f, 10.0f));

    Step(100);

    // The volume is told once, and by the name of the object that owns the collider, not that of
    // the body above it. The two logs below show that both objects hear of the same crossing.
    EXPECT_EQ(volumeLog->events, (Events{"enter:Lid", "exit:Lid"}));
    EXPECT_EQ(partLog->events, (Events{"enter:Glass", "exit:Glass"}));
    EXPECT_EQ(bodyLog->events, (Events{"enter:Glass", "exit:Glass"}));
}

TEST_F(TriggerTest, DestroyingTheVolumeReleasesWhatIsInside) {
    GameObject* item = Body("Loot", Vec3(0.0f, 2.0f, 5.0f), 0.2f);
    item->GetComponent<Rigidbody>()->SetKinematic(true);
    auto* itemLog = item->AddComponent<TriggerLog>();
    Step(2);
    world.Destroy(volume);
    Step(2);
    EXPECT_EQ(itemLog->events, (Events{"enter:Glass", "exit:Glass"}));
}

TEST_F(TriggerTest, UnloadingTheSceneSendsNoExits) {
    GameObject* survivor = Body("Manager", Vec3(0.0f, 2.0f, 5.0f), 0.2f);
    survivor->GetComponent<Rigidbody>()->SetKinematic(true);
    auto* log = survivor->AddComponent<TriggerLog>();
    // Keeps the survivor and its log alive through the unload, so the log can still be read at the
    // end.
    world.DontDestroyOnLoad(survivor);
    Step(2);
    world.UnloadSceneObjects();
    physics->OnSceneLoaded();
    Step(2);
    // Unlike destroying the volume by itself, unloading leaves the survivor with its enter and no
    // exit.
    EXPECT_EQ(log->events, (Events{"enter:Glass"}));
}

// A handler that destroys what entered, as pick-ups do, and one that disables it at once.
class Consumer : public Component {
public:
    // The two ways differ in timing: SetActive takes the other object out while the event is still
    // being delivered, whereas Destroy leaves it in place until the end of the frame.
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        if (disableAtOnce)
            other.gameObject().SetActive(false);
        else
            gameObject().world().Destroy(&other.gameObject());
    }
    void OnTriggerExit(Collider&) override { ++exits; }
    bool disableAtOnce = false;
    int enters = 0, exits = 0;
};

// Turns off the very object whose event is being handled, so the pair has to end in the middle of
// its own enter.
class SwitchOff : public Component {
public:
    void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
};

TEST_F(TriggerTest, VolumeSwitchedOffByItsOwnEnterHandlerSendsTheExitAfterTheEnter) {
    volume->AddComponent<SwitchOff>();
    GameObject* item = Body("Key", Vec3(0.0f, 2.0f, 5.0f), 0.2f);
    item->GetComponent<Rigidbody>()->SetKinematic(true);
    auto* itemLog = item->AddComponent<TriggerLog>();
    Step(3);
    // The item must hear the enter before the exit, even though the volume was already off when
    // the enter was still being sent out.
    EXPECT_EQ(itemLog->events, (Events{"enter:Glass", "exit:Glass"}));
    EXPECT_EQ(volumeLog->events, (Events{"enter:Key"}));
}

TEST_F(TriggerTest, HandlersMayRemoveWhatEnteredDuringTheEvent) {
    for (bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "deactivated inside the handler" : "destroyed at the end of the frame");
        // Placed at x 20, far from the shared volume, so that Glass takes no part.
        GameObject* zone = Trigger("Home", Vec3(20.0f, 2.0f, 5.0f), Vec3(2.0f));
        auto* consumer = zone->AddComponent<Consumer>();
        consumer->disableAtOnce = atOnce;
        // Three items enter together, at z 5.0, 5.1 and 5.2. Removing one inside the handler must
        // not cost the others their events, so three enters and three exits are expected.
        for (int i = 0; i < 3; ++i) {
            GameObject* food = Body("Food", Vec3(20.0f, 2.0f, 5.0f + 0.1f * static_cast<float>(i)), 0.2f);
            food->GetComponent<Rigidbody>()->SetKinematic(true);
        }
        Step(3);
        EXPECT_EQ(consumer->enters, 3);
        EXPECT_EQ(consumer->exits, 3);
        world.Destroy(zone);
        Step(1);
    }
}

}  // namespace
}  // namespace qh::test
