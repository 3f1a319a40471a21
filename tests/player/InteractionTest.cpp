/*
 * Plays the player's dealings with doors, padlocks, keys, hiding places and level goals through
 * the same state, buttons and volumes the game uses. Each test loads a small level built by the
 * helpers, then brings the player into a volume or turns its view, lets frames run and reads the
 * controller's state and the HUD. Buttons are worked by invoking their click, which does something
 * only while the controller has bound it. The last test runs a table of level rules, loading a new
 * level for every row.
 */
#include <algorithm>

#include "content/level/LevelLayers.h"
#include "flow/SettingsKeys.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Layers.h"
#include "player/PlayerFixture.h"
#include "world/DoorContrScript.h"
#include "world/HidingCam.h"
#include "world/LockControl.h"

namespace qh::test {
namespace {

// The player at the origin facing +z; a door 1.5 m ahead across its path, a padlock on
// it at eye height, and volumes to walk into at the side: the key, a bed with its view.
class InteractionTest : public PlayerTest {
protected:
    InteractionTest() {
        // Layers and sensitivity are set in the constructor, ahead of the Load that each test
        // makes.
        RegisterLevelLayers();
        store->SetFloat(keys::kSensitivity, 10.0f);
    }

    // Two units tall and placed by callers at y 1, so it stands on the floor and a player put at y
    // 0 is inside it.
    static GameObject* Volume(World& w, const std::string& name, Vec3 at) {
        GameObject* o = w.CreateObject(name);
        o->transform().SetPosition(at);
        auto* c = o->AddComponent<BoxCollider>();
        c->isTrigger = true;
        c->size = Vec3(1.0f, 2.0f, 1.0f);
        return o;
    }
    static void DoorWithPadlock(World& w, bool locked, bool padlock) {
        GameObject* door = w.CreateObject("Door");
        door->tag = "Door";
        door->layer = kDoorMainLayer;
        door->transform().SetPosition({0.0f, 1.0f, 1.5f});
        door->AddComponent<BoxCollider>()->size = {1.0f, 2.0f, 0.05f};
        door->AddComponent<Animator>();
        door->AddComponent<DoorContrScript>()->isUnlocked = !locked;
        if (!padlock) return;
        GameObject* lock = w.CreateObject("Padlock", door);
        lock->tag = "Lock";
        lock->layer = kLockLayer;
        // Relative to the door, this puts the padlock at height 1.6 and z 1.4. It sits on the
        // player's side, so a level view from the origin meets the padlock before the door.
        lock->transform().SetLocalPosition({0.0f, 0.6f, -0.1f});
        lock->AddComponent<BoxCollider>()->size = Vec3(0.2f);
        // Kinematic, so the padlock hangs in place until it is opened; the padlock test later
        // expects it to fall.
        lock->AddComponent<Rigidbody>()->isKinematic = true;
        lock->AddComponent<LockControl>();
    }
    static void Bed(World& w) {
        GameObject* bed = Volume(w, "Bed", {5.0f, 1.0f, 0.0f});
        GameObject* view = w.CreateObject("BedView", bed);
        view->AddComponent<Camera>();
        // Nothing here assigns hideCamera, yet the hiding test requires it to be set once the
        // level has loaded.
        bed->AddComponent<HidingCam>();
    }
    void Teleport(Vec3 at) {
        player->transform().SetPosition(at);
        // The frames give the volumes time to report the enter or exit, so that callers can read
        // the player's state straight afterwards.
        Frame(2);
    }
    // Looks at the padlock's height, the door and padlock being straight ahead.
    void LookAtPadlock() {
        player->m_ViewCamera->transform().SetLocalRotation(QuatFromEuler({0.0f, 0.0f, 0.0f}));
        // The mouse look is set up again from the rotations just written, and one frame follows so
        // that the view ray is cast along them.
        player->m_MouseLook.Init(player->transform(), player->m_ViewCamera->transform());
        Frame();
    }
    // Looks the door up by name on each call and needs a level that has one.
    DoorContrScript& Door() { return *world->Find("Door")->GetComponent<DoorContrScript>(); }
    bool Shown(GameObject* o) const { return o->activeSelf(); }
    Button& ButtonOf(GameObject* o) { return *o->GetComponent<Button>(); }
    // Counts one-shots that are still playing, so the number adds up over clicks with no frame in
    // between: 1, then 2, then 3 for the door.
    int Plays(const char* clip) const {
        const auto shots = player->m_PlayerAudio->playingOneShots();
        return static_cast<int>(std::count(shots.begin(), shots.end(), clip));
    }
};

TEST_F(InteractionTest, ALockedDoorInViewBindsItsButtonButShowsItOnlyOnceUnlocked) {
    Load([](World& w) { DoorWithPadlock(w, true, false); });
    LookAtPadlock();
    EXPECT_EQ(player->state.doorInView, &Door());
    EXPECT_TRUE(player->state.doorListenerAdded);
    EXPECT_FALSE(Shown(hud->doorButtonHolder)) << "locked";
    // Only the flag changes; the button is already bound to the door, so the next frame just has
    // to show it.
    Door().isUnlocked = true;
    Frame();
    EXPECT_TRUE(Shown(hud->doorButtonHolder));
}

TEST_F(InteractionTest, EachClickTogglesTheDoorAndPlaysItsSoundAlsoWithNoDoorInView) {
    Load([](World& w) { DoorWithPadlock(w, false, false); });
    LookAtPadlock();
    for (bool open : {true, false}) {
        ButtonOf(hud->doorButtonHolder).onClick.Invoke();
        EXPECT_EQ(Door().isOpen, open);
        EXPECT_EQ(Plays("door"), open ? 1 : 2);
    }
    player->state.doorInView = nullptr;  // as when the door's volume went away under the ray
    // The loop left the door closed. With no door in view the call still plays the sound, the
    // third one, and leaves the door as it is.
    player->ControlDoor();
    EXPECT_FALSE(Door().isOpen);
    EXPECT_EQ(Plays("door"), 3);

    // Turning the body by 180 degrees takes the door out of the ray, which must also take the
    // action off the button, not just hide it.
    player->transform().SetRotation(QuatFromEuler({0.0f, 180.0f, 0.0f}));
    player->m_MouseLook.Init(player->transform(), player->m_ViewCamera->transform());
    Frame();
    EXPECT_FALSE(player->state.doorListenerAdded) << "the ray lost the door";
    EXPECT_FALSE(Shown(hud->doorButtonHolder));
    ButtonOf(hud->doorButtonHolder).onClick.Invoke();
    EXPECT_FALSE(Door().isOpen) << "the unbound button works no door";
}

TEST_F(InteractionTest, ThePadlockButtonNeedsTheKeyThenOpensThePadlockOnce) {
    Load([](World& w) {
        DoorWithPadlock(w, true, true);
        Volume(w, "Key", {-3.0f, 1.0f, 0.0f});
    });
    LookAtPadlock();
    EXPECT_FALSE(Shown(hud->lockButtonHolder)) << "no key yet";
    // Unlike a locked door, a padlock is not even bound while the key is missing.
    EXPECT_FALSE(player->state.lockListenerAdded);

    Teleport({-3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(player->state.hasKey);
    EXPECT_TRUE(Shown(hud->keyIndicator));
    // The cast drops any fraction of a frame, so one more is added to be sure the 0.3 s have
    // passed.
    Frame(static_cast<int>(0.3f / kDt) + 1);
    EXPECT_EQ(world->Find("Key"), nullptr) << "taken 0.3 s after walking into it";
    Teleport({0.0f, 0.0f, 0.0f});
    LookAtPadlock();
    EXPECT_TRUE(Shown(hud->lockButtonHolder)) << "on the first frame the ray meets it with the key";

    // Taken before the click, as the padlock starts to fall once it is opened.
    const float height = world->Find("Padlock")->transform().position().y;
    ButtonOf(hud->lockButtonHolder).onClick.Invoke();
    EXPECT_TRUE(Door().isUnlocked);
    EXPECT_EQ(Plays("unlock"), 1);
    EXPECT_TRUE(player->state.levelWon) << "a padlock wins level 1";
    Frame(30);
    GameObject* fallen = world->Find("Padlock");
    // Opening must leave the padlock in the world for these 30 frames, or there would be nothing
    // to see falling.
    ASSERT_NE(fallen, nullptr);
    EXPECT_LT(fallen->transform().position().y, height - 0.3f) << "it falls";
    EXPECT_FALSE(Shown(hud->lockButtonHolder)) << "the ray no longer offers it";
    EXPECT_TRUE(Shown(hud->doorButtonHolder)) << "the door is now the player's";
}

TEST_F(InteractionTest, HidingSwitchesToTheBedsViewAndHidesTheControlsUntilUnHide) {
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        // The control type is stored before Load so that the new level starts with it. Type 1 is
        // the one where the joystick belongs on screen.
        store->SetInt(keys::kContrType, type);
        Load([](World& w) { Bed(w); });
        GameObject* view = world->Find("Bed")->GetComponent<HidingCam>()->hideCamera;
        ASSERT_NE(view, nullptr);
        Teleport({5.0f, 0.0f, 0.0f});
        ASSERT_TRUE(Shown(hud->hideButton));

        ButtonOf(hud->hideButton).onClick.Invoke();
        EXPECT_TRUE(player->state.isHidden);
        EXPECT_TRUE(view->activeSelf());
        GameObject* controls[] = {hud->hudElement1, hud->hudElement2, hud->hudElement3,    hud->hudElement4,
                                  hud->hudElement5, hud->hudElement6, hud->joystickElement};
        for (GameObject* o : controls) EXPECT_FALSE(o->activeSelf()) << o->name;
        EXPECT_TRUE(Shown(hud->leaveHidingButton));
        EXPECT_FALSE(Shown(hud->hideButton));

        Teleport({0.0f, 0.0f, 0.0f});  // leaving the bed's volume while hidden changes nothing
        EXPECT_NE(player->state.hidingPlace, nullptr);
        ButtonOf(hud->leaveHidingButton).onClick.Invoke();
        EXPECT_FALSE(player->state.isHidden);
        EXPECT_FALSE(view->activeSelf());
        EXPECT_FALSE(Shown(hud->leaveHidingButton));
        // The six HUD elements come back for both types, the joystick for type 1 alone. While
        // hidden, it was off along with the rest.
        for (GameObject* o : controls) EXPECT_EQ(o->activeSelf(), o != hud->joystickElement || type == 1) << o->name;
    }
}

TEST_F(InteractionTest, AfterUnHideTheHideButtonWaitsUntilTheBedIsLeftAndEnteredAgain) {
    Load([](World& w) { Bed(w); });
    Teleport({5.0f, 0.0f, 0.0f});
    player->Hide();
    player->UnHide();
    // Extra frames inside the volume, because the button could otherwise come back on a later
    // frame without the player having left.
    Frame(5);
    EXPECT_FALSE(Shown(hud->hideButton)) << "still in the bed's volume";
    Teleport({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(player->state.hidingPlace, nullptr);
    Teleport({5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Shown(hud->hideButton));
}

// What the player does in a row of the table. The last value sets both object flags and then also
// carries the loot home, as level 11 needs all of it.
enum class Event { Padlock, Deactivation, Activation, LootHome, BothPointsAndLootHome };

struct RuleCase {
    const char* level;
    Event event;
    bool won;
    // Rows that are not won hold 0 here, and the loop moves on before reading it.
    float windowAt;  // seconds after the event
};

// Every row of the level rules, and a level each rule leaves alone.
TEST_F(InteractionTest, EachLevelIsWonByItsOwnTaskOnly) {
    const RuleCase cases[] = {
        {"1", Event::Padlock, true, 5.0f},
        {"5", Event::Padlock, true, 5.0f},
        {"12", Event::Padlock, true, 19.0f},
        {"2", Event::Padlock, false, 0.0f},
        {"2", Event::Deactivation, true, 5.0f},
        {"3", Event::Deactivation, true, 5.0f},
        {"7", Event::Deactivation, true, 5.0f},
        {"13", Event::Deactivation, true, 5.0f},
        {"15", Event::Deactivation, true, 5.0f},
        {"4", Event::Deactivation, false, 0.0f},
        {"4", Event::Activation, true, 5.0f},
        {"10", Event::Activation, true, 15.0f},
        {"6", Event::LootHome, true, 5.0f},
        {"7", Event::LootHome, true, 5.0f},
        {"8", Event::LootHome, true, 5.0f},
        {"9", Event::LootHome, true, 5.0f},
        {"14", Event::LootHome, true, 5.0f},
        {"1", Event::LootHome, false, 0.0f},
        {"11", Event::BothPointsAndLootHome, true, 5.0f},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(std::string("level ") + c.level + " event " + std::to_string(static_cast<int>(c.event)));
        // Set again for every row, since a win may have raised it. Starting from 7, winning level
        // 5 must leave 7 and winning level 12 must store 12.
        store->SetInt(keys::kCompletedLevels, 7);
        Load(
            [](World& w) {
                DoorWithPadlock(w, true, true);
                Volume(w, "Loot", {-3.0f, 1.0f, 0.0f});
                Volume(w, "Home", {3.0f, 1.0f, 0.0f});
                // The player already exists when this callback runs, so its tuning can be filled
                // in here. The activation object is left active on purpose for the test to see
                // that loading hides it, while the final sequence object is switched off by hand.
                auto* fpc = w.FindComponent<FirstPersonController>();
                fpc->tuning.activationObject = w.CreateObject("ActivationObject");
                fpc->tuning.finalSequenceObject = w.CreateObject("FinalSequenceObject");
                fpc->tuning.finalSequenceObject->SetActive(false);
            },
            Vec3(0.0f), c.level);
        GameObject* activation = player->tuning.activationObject;
        ASSERT_FALSE(activation->activeSelf()) << "hidden at start";
        switch (c.event) {
            case Event::Padlock:
                // Puts the padlock in view directly, so the rule is tested without the key or the
                // ray.
                player->state.lockInView = world->Find("Padlock")->GetComponent<LockControl>();
                player->OpenLock();
                break;
            case Event::Deactivation:
                player->DisActivateObject();
                break;
            case Event::Activation:
                player->ActivateObject();
                break;
            case Event::BothPointsAndLootHome:
                // The flags are set by hand and control then falls into the loot walk, so the win
                // has to come at home with both already true.
                player->state.objectActivated = player->state.objectDeactivated = true;
                [[fallthrough]];
            case Event::LootHome:
                // The loot comes first, since reaching home without it is not the task.
                Teleport({-3.0f, 0.0f, 0.0f});
                ASSERT_TRUE(player->state.hasLoot);
                Teleport({3.0f, 0.0f, 0.0f});
                break;
        }
        const int level = std::stoi(c.level);
        // Among the activation rows level 4 wins at once, while level 10 first shows the object
        // for 10 s and wins when that ends.
        if (c.event == Event::Activation && level != 4) {
            EXPECT_FALSE(player->state.levelWon) << "the activation runs first";
            EXPECT_TRUE(activation->activeSelf());
            Frame(static_cast<int>(10.0f / kDt) + 2);
            EXPECT_FALSE(activation->activeSelf());
        }
        EXPECT_EQ(player->state.levelWon, c.won);
        EXPECT_EQ(store->GetInt(keys::kCompletedLevels), c.won ? std::max(7, level) : 7) << "never lowered";
        if (!c.won) {
            // 20 s is longer than the longest wait in the table, 19 s, so a window that was
            // wrongly scheduled would have opened by now.
            Frame(static_cast<int>(20.0f / kDt));
            EXPECT_FALSE(hud->winWindow->activeSelf());
            continue;
        }
        // windowAt counts from the event, so the 10 s already spent on the activation are taken
        // off: level 10 has 15 - 10 = 5 s left.
        const float waited = c.event == Event::Activation && level != 4 ? 10.0f : 0.0f;
        // Stops about three frames early to see the window still closed; the six frames further
        // down then step over the moment. For 5 s at 0.02 s a frame that is 247 frames, then 253.
        Frame(static_cast<int>((c.windowAt - waited) / kDt) - 3);
        EXPECT_FALSE(hud->winWindow->activeSelf());
        // Winning level 15 starts the final sequence, which clears the controls but keeps
        // hudElement6, hence its absence from the list.
        if (level == 15) {
            EXPECT_TRUE(player->tuning.finalSequenceObject->activeSelf());
            for (GameObject* o : {hud->hudElement1, hud->hudElement2, hud->hudElement3, hud->hudElement4,
                                  hud->hudElement5, hud->joystickElement})
                EXPECT_FALSE(o->activeSelf()) << o->name;
            EXPECT_TRUE(hud->hudElement6->activeSelf());
        }
        Frame(6);
        EXPECT_TRUE(hud->winWindow->activeSelf());
    }
}

}  // namespace
}  // namespace qh::test
