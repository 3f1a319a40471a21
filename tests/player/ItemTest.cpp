/*
 * Drives carrying, throwing and eating through the HUD buttons of the real player, then reads the
 * player state, the rigid body and the widgets. Most tests load a scene with a bottle on a shelf,
 * run a few frames so that the aim can find it, invoke button events and step on frame by frame.
 * Button events act at once, while the aim and the power meter advance with frames, so the place
 * of the Frame calls between events is part of what is tested. Loading again builds a new scene,
 * after which the bottle has to be looked up anew.
 */
#include "content/level/ReachHighlight.h"
#include "flow/SettingsKeys.h"
#include "input/InputNames.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerFixture.h"

namespace qh::test {
namespace {

// A shelf in front of the player with a bottle at eye height on it.
class ItemTest : public PlayerTest {
protected:
    // Stored before the first Load, because the player takes its sensitivity over while the scene
    // loads; with no stored value the view would not turn at all.
    ItemTest() { store->SetFloat(keys::kSensitivity, 10.0f); }
    static void Shelf(World& w, const std::string& name, float z, const std::string& tag = "Pick") {
        // The shelf reaches up to 0.75 + 0.75 = 1.5 and the 0.2 bottle is centred at 1.6, so its
        // underside rests exactly on the shelf.
        Box(w, name + "Shelf", Vec3(0.0f, 0.75f, z), Vec3(0.6f, 1.5f, 0.6f));
        Loose(w, name, Vec3(0.0f, 1.6f, z), 0.2f, tag);
    }
    void LoadWithBottle(float z = 2.0f, const std::string& tag = "Pick") {
        Load([=](World& w) { Shelf(w, "Bottle", z, tag); });
        bottle = world->Find("Bottle");
        Frame(3);
    }
    bool PickUpShown() const { return hud->pickUpButton->gameObject().activeSelf(); }
    void PickUpBottle() {
        // A failed ASSERT leaves only this helper, not the calling test, so later checks in the
        // test may fail as a consequence.
        ASSERT_TRUE(PickUpShown());
        hud->pickUpButton->onClick.Invoke();
        ASSERT_TRUE(player->state.isHoldingItem);
    }
    Rigidbody& Body() { return *bottle->GetComponent<Rigidbody>(); }

    GameObject* bottle = nullptr;
};

TEST_F(ItemTest, ThePickUpButtonShowsOnlyForPickObjectsWithinReach) {
    struct Case {
        float z;
        const char* tag;
        bool shown;
    } cases[] = {{2.0f, "Pick", true},
                 {2.0f, "Untagged", false},
                 {3.2f, "Pick", false},
                 // The bottle's near face 2.75 and 2.85 from the eye: either side of the 2.8 reach.
                 {2.85f, "Pick", true},
                 {2.95f, "Pick", false}};
    for (const Case& c : cases) {
        LoadWithBottle(c.z, c.tag);
        EXPECT_EQ(PickUpShown(), c.shown) << c.tag << " at " << c.z;
        EXPECT_EQ(player->state.targetItem.get() == bottle, c.shown);
    }
    LoadWithBottle();
    player->transform().SetRotation(QuatFromEuler({0.0f, 180.0f, 0.0f}));
    // Init comes after SetRotation and gets both transforms, so the look code starts from the
    // turned pose.
    player->m_MouseLook.Init(player->transform(), player->m_ViewCamera->transform());
    Frame();
    EXPECT_FALSE(PickUpShown()) << "hidden again when the ray meets nothing";
}

TEST_F(ItemTest, AHeldBottleFollowsTheHoldPointAndHidesThePickUpButtonEvenNextToAnotherBottle) {
    Load([](World& w) {
        Shelf(w, "Bottle", 2.0f);
        Shelf(w, "Other", -2.0f);
    });
    bottle = world->Find("Bottle");
    Frame(3);
    PickUpBottle();
    EXPECT_FALSE(PickUpShown());
    EXPECT_TRUE(hud->dropButton->gameObject().activeSelf());
    // The held bottle becomes a sibling of the hold point, not its child.
    EXPECT_EQ(bottle->transform().parent(), player->tuning.holdPoint->parent());
    EXPECT_FALSE(Body().useGravity);

    // At sensitivity 10 this is 180 * 20 / 10 / 10 = 36 pixels a frame, and 36 * 10 / 20 = 18
    // degrees a frame.
    Axis(input::kLookHorizontal,
         180.0f * 20.0f / player->m_MouseLook.XSensitivity / 10.0f);  // half a turn in 10 frames
    // The forward axis stays at 1 for all 40 frames, so the bottle has to follow a hold point that
    // moves as well as turns.
    Axis(input::kVertical, 1.0f);
    Frame(10);
    Axis(input::kLookHorizontal, 0.0f);
    Frame(30);
    EXPECT_NEAR(Yaw(), 180.0f, 0.5f);
    EXPECT_LT(glm::length(bottle->transform().position() - player->tuning.holdPoint->position()), 0.05f);
    EXPECT_FALSE(PickUpShown()) << "the other bottle is in view, but the hand is full";
    EXPECT_EQ(player->state.targetItem.get(), bottle);
}

TEST_F(ItemTest, TheItemInReachIsDrawnBrighterAndGetsItsOwnColourBackOutOfReachOrInHand) {
    const Vec4 own{0.2f, 0.45f, 0.25f, 1.0f};
    for (const auto& [z, lit] : {std::pair{2.0f, true}, std::pair{3.2f, false}}) {
        LoadWithBottle(z);
        auto* look = bottle->AddComponent<MeshRenderer>();
        look->color = own;
        player->gameObject().AddComponent<ReachHighlight>();
        Frame(2);
        // A range of 3.2 is beyond reach, so there the colour has to stay untouched even with the
        // highlight component present.
        EXPECT_EQ(look->color, lit ? ReachHighlight::Brightened(own) : own) << "bottle at " << z;
        if (!lit) continue;
        // The check above compares with Brightened itself and would pass if that returned its
        // input; this one demands a visible difference in green.
        EXPECT_GT(look->color.g, own.g + 0.1f);
        PickUpBottle();
        Frame();
        EXPECT_EQ(look->color, own) << "in the hand it is drawn as it is";
    }
    LoadWithBottle();
    auto* look = bottle->AddComponent<MeshRenderer>();
    look->color = own;
    player->gameObject().AddComponent<ReachHighlight>();
    Frame(2);
    player->transform().SetRotation(QuatFromEuler({0.0f, 180.0f, 0.0f}));
    player->m_MouseLook.Init(player->transform(), player->m_ViewCamera->transform());
    Frame();
    EXPECT_EQ(look->color, own) << "looked away";
}

// The pick-up button picks up only while the aim has bound it: not between a drop and
// the next frame's aim, though the dropped bottle is still the target.
TEST_F(ItemTest, ThePickUpButtonWorksOnlyWhileTheAimHasBoundIt) {
    LoadWithBottle(1.2f);
    PickUpBottle();
    EXPECT_FALSE(player->state.pickListenerAdded);
    hud->dropButton->onDown.Invoke();
    hud->dropButton->onUp.Invoke();
    // No frame runs between the release and this click, so the aim has had no chance to bind the
    // button again.
    hud->pickUpButton->onClick.Invoke();
    EXPECT_FALSE(player->state.isHoldingItem) << "not bound again until the aim sees the bottle";
}

TEST_F(ItemTest, AQuickTapDropsWithAboutNoPower) {
    LoadWithBottle();
    PickUpBottle();
    Frame(5);
    hud->dropButton->onDown.Invoke();
    EXPECT_TRUE(player->state.isChargingThrow);
    EXPECT_TRUE(player->ui->throwPowerSlider->gameObject().activeSelf());
    Frame();
    // Taken right before the release with no frame in between, so the difference below is the
    // effect of the release alone, without gravity.
    const Vec3 before = Body().velocity();
    hud->dropButton->onUp.Invoke();
    EXPECT_FALSE(player->state.isChargingThrow);
    // Only one frame lies between press and release, so the meter has made at most one step of
    // 0.07. The power stays readable after the release and is used for the expected kick below.
    EXPECT_LE(player->state.throwPower, 0.07f + 1e-6f);
    EXPECT_FALSE(player->state.isHoldingItem);
    EXPECT_EQ(bottle->transform().parent(), nullptr);
    EXPECT_TRUE(Body().useGravity);
    EXPECT_FLOAT_EQ(Body().mass, 1.0f);
    const Vec3 kick = Body().velocity() - before;
    const Vec3 f = player->m_ViewCamera->transform().forward();
    const float p = player->state.throwPower;
    // The upward part has a fixed share of 5 besides the view direction. With a level view and a
    // power of 0.07 the kick is 5 * 0.07 = 0.35 up and 10 * 0.07 = 0.7 forward.
    EXPECT_NEAR(kick.y, (f.y + 5.0f) * p, 1e-3f);
    EXPECT_NEAR(kick.z, 10.0f * f.z * p, 1e-3f);
    EXPECT_LE(kick.y, 0.07f * 5.0f + 1e-3f) << "at most one step of the meter upwards";
    EXPECT_FALSE(hud->dropButton->gameObject().activeSelf());
    EXPECT_FALSE(player->ui->throwPowerSlider->gameObject().activeSelf());
    EXPECT_EQ(player->m_PlayerAudio->playingOneShots().back(), "drop");
}

TEST_F(ItemTest, TheMeterSweepsUpAndDownAndAReleaseAtTheTopThrowsWithFullPower) {
    LoadWithBottle();
    PickUpBottle();
    Frame(5);
    hud->dropButton->onDown.Invoke();
    for (int i = 1; i <= 10; ++i) {
        Frame();
        EXPECT_NEAR(player->ui->throwPowerSlider->value(), 0.07f * i, 1e-4f);
    }
    // With the 10 frames above this makes 33 steps, and 33 * 0.07 = 2.31 is just over the top of
    // 2.3, so the meter stands at its peak for exactly this frame count.
    Frame(23);
    EXPECT_FLOAT_EQ(player->ui->throwPowerSlider->value(), 2.3f) << "clamped at the top";

    const Vec3 f = player->m_ViewCamera->transform().forward();
    hud->dropButton->onUp.Invoke();
    EXPECT_FLOAT_EQ(player->state.throwPower, 2.3f);
    // This is the whole velocity, not the change caused by the release, hence the wider tolerance
    // of 0.2. A level view gives 10 * 2.3 = 23 forward and 5 * 2.3 = 11.5 up.
    const Vec3 v = Body().velocity();
    EXPECT_NEAR(v.x, 23.0f * f.x, 0.2f);
    EXPECT_NEAR(v.z, 23.0f * f.z, 0.2f);
    EXPECT_NEAR(v.y, 2.3f * (f.y + 5.0f), 0.2f);
    Frame(20);
    EXPECT_GT(bottle->transform().position().z, 5.0f) << "flew away from the player";

    // Held past the top, the meter falls back by the same steps and starts over at 0.
    Load([](World& w) { Shelf(w, "Bottle", 2.0f); });
    // The second Load built a new bottle, so the pointer from the first scene must not be used any
    // more.
    bottle = world->Find("Bottle");
    Frame(3);
    PickUpBottle();
    hud->dropButton->onDown.Invoke();
    // 33 frames reach the top and 10 more take off 10 * 0.07 = 0.7, which leaves 1.6.
    Frame(33 + 10);
    EXPECT_NEAR(player->ui->throwPowerSlider->value(), 2.3f - 0.7f, 1e-3f);
    // From 1.6 the meter needs 23 steps to reach 0, then 5 frames start the new sweep. The
    // tolerance of 0.08 around 0.28 allows for one step more or less at the turning point.
    Frame(23 + 5);
    EXPECT_NEAR(player->ui->throwPowerSlider->value(), 0.07f * 4, 0.08f) << "a new sweep";
    EXPECT_TRUE(player->state.isChargingThrow);
}

TEST_F(ItemTest, EatingUsesUpFoodAndWithoutFoodClearsTheCounterAndHidesTheButton) {
    Load([](World& w) {
        GameObject* food = Box(w, "Food", Vec3(0.0f, 0.5f, 1.5f), Vec3(0.5f));
        // As a trigger the food does not block the player, who walks into it during the 30 frames
        // below.
        food->GetComponent<BoxCollider>()->isTrigger = true;
    });
    Axis(input::kVertical, 1.0f);
    Frame(30);
    Axis(input::kVertical, 0.0f);
    EXPECT_EQ(player->state.foodCount, 1);
    EXPECT_EQ(world->Find("Food"), nullptr) << "eaten up from the floor";
    EXPECT_TRUE(hud->eatButton->activeSelf());
    EXPECT_EQ(hud->foodCountText->text, "1");

    // Stamina is set to full so that the 25 gained from eating shows as 125 before the next frame
    // cuts it back to 100.
    player->state.stamina = 100.0f;
    hud->eatButton->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(player->state.foodCount, 0);
    EXPECT_FLOAT_EQ(player->state.stamina, 125.0f) << "above full until the next frame";
    EXPECT_EQ(player->m_PlayerAudio->playingOneShots().back(), "eat");
    EXPECT_EQ(hud->foodCountText->text, "");
    EXPECT_FALSE(hud->eatButton->activeSelf());
    Frame();
    EXPECT_FLOAT_EQ(player->state.stamina, 100.0f);

    // Puts the HUD into a state that does not fit a count of 0, then calls EatFood directly: with
    // nothing to eat it has to tidy the widgets and leave the stamina alone.
    hud->eatButton->SetActive(true);
    hud->foodCountText->text = "0";
    player->EatFood();
    EXPECT_EQ(player->state.foodCount, 0);
    EXPECT_FLOAT_EQ(player->state.stamina, 100.0f);
    EXPECT_EQ(hud->foodCountText->text, "");
    EXPECT_FALSE(hud->eatButton->activeSelf());
}

}  // namespace
}  // namespace qh::test
