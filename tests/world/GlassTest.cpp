/*
 * Checks how BreakGlassScript turns a whole window into falling shards when something hits it. An
 * item reaches the pane either thrown by the player or flung by the test, the world runs on, and
 * the tests look at which of the glass object's two children is active, at the AudioSource added
 * for the break and at the life of the shards. A pane breaks once, so each test loads a fresh
 * level, and cases that must leave it whole come before the one that breaks it.
 */
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "player/FirstPersonController.h"
#include "world/BreakGlassScript.h"
#include "world/WorldFixture.h"

namespace qh::test {
namespace {

// The fixture's pane fills the hall's window in the south wall (z = 1), 0.9 to 2.1 m up.
constexpr float kPaneZ = 1.0f;

// The glass and player pointers belong to the level's world and are looked up again for each test.
class GlassTest : public WorldTest {
protected:
    void SetUp() override {
        // Stored before the level loads, so the sound test finds 0.35 as the volume unless a test
        // stores another.
        store->SetFloat("Volume", 0.35f);
        LoadLevel();
        glass = world->FindComponent<BreakGlassScript>();
        ASSERT_NE(glass, nullptr);
        player = world->FindComponent<FirstPersonController>();
        ASSERT_NE(player, nullptr);
    }

    // The player stands 1.6 m in front of the pane, looking at it, and throws the bottle
    // at full power.
    void ThrowBottleAtThePane(const std::string& bottleName = "Bottle") {
        player->transform().SetPosition({9.0f, 0.0f, kPaneZ + 1.6f});
        // A turn of 180 degrees faces the player towards -z, from z = 2.6 to the pane at z = 1.
        player->transform().SetRotation(QuatFromEuler({0.0f, 180.0f, 0.0f}));
        player->m_ViewCamera->transform().SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Init comes after both transforms are turned, so the mouse look starts from this facing.
        player->m_MouseLook.Init(player->transform(), player->m_ViewCamera->transform());
        Frame();
        GameObject* bottle = world->Find(bottleName);
        ASSERT_NE(bottle, nullptr);
        // The target is set by hand in place of aiming at the bottle, and the throw power below in
        // place of charging it up, so the throw does not depend on input.
        player->state.targetItem = bottle;
        player->PickUpItem();
        Frame(3);
        player->state.throwPower = FirstPersonController::kThrowPowerTop;
        player->DropItem();
    }

    // A loose item 1.5 m in front of the pane, sent at it at 8 m/s.
    GameObject* Fling(const std::string& tag, bool gravity, bool withBody = true) {
        // Tag, scale, collider and body are all in place before the batch ends; the velocity is
        // given only afterwards.
        world->BeginBatch();
        GameObject* o = world->CreateObject("Flung");
        o->tag = tag;
        o->transform().SetPosition({9.0f, 1.5f, kPaneZ + 1.5f});
        o->transform().SetLocalScale(Vec3(0.15f));
        auto* collider = o->AddComponent<BoxCollider>();
        Rigidbody* body = nullptr;
        if (withBody) {
            body = o->AddComponent<Rigidbody>();
            body->useGravity = gravity;
        } else {
            collider->kinematic = true;  // moved by code, seen by triggers
        }
        world->EndBatch();
        // At 8 m/s the 1.5 m to the pane take about 0.19 s. With gravity on, the item drops less
        // than 0.2 m on the way and still meets the pane, which reaches from 0.9 to 2.1 m.
        if (body) body->SetVelocity({0.0f, 0.0f, -8.0f});
        return o;
    }

    std::vector<AudioSource*> Sources() const { return glass->gameObject().GetComponents<AudioSource>(); }
    // Averages over all shards, so one that catches on something does not decide the result. It
    // needs the pieces to exist, so it is of use only until they are removed.
    float ShardsMeanHeight() const {
        GameObject* pieces = glass->brokenGlass.get();
        float sum = 0.0f;
        for (Transform* shard : pieces->transform().children()) sum += shard->position().y;
        return sum / static_cast<float>(pieces->transform().childCount());
    }

    BreakGlassScript* glass = nullptr;
    FirstPersonController* player = nullptr;
};

TEST_F(GlassTest, AtCreationThePaneIsWholeAndItsPiecesHidden) {
    ASSERT_NE(glass->intactGlass.get(), nullptr);
    ASSERT_NE(glass->brokenGlass.get(), nullptr);
    // The script finds its two parts by child order: the first is the whole pane, the second the
    // pieces.
    EXPECT_EQ(glass->intactGlass.get(), &glass->transform().GetChild(0)->gameObject());
    EXPECT_EQ(glass->brokenGlass.get(), &glass->transform().GetChild(1)->gameObject());
    EXPECT_TRUE(glass->intactGlass->activeSelf());
    EXPECT_FALSE(glass->brokenGlass->activeSelf());
    EXPECT_FALSE(glass->isBroken);
    // The glass has no AudioSource until it breaks, so the number of sources tells how often the
    // break has played.
    EXPECT_TRUE(Sources().empty());
    ASSERT_NE(glass->breakClip, nullptr);
    EXPECT_EQ(glass->breakClip->name(), "glassBreak");
}

TEST_F(GlassTest, AThrownBottleBreaksThePaneWithOneSoundAtTheStoredVolumeAndTheShardsFall) {
    ThrowBottleAtThePane();
    Run(0.3f);
    ASSERT_TRUE(glass->isBroken);
    EXPECT_FALSE(glass->intactGlass->activeSelf()) << "the whole pane goes";
    ASSERT_NE(glass->brokenGlass.get(), nullptr);
    EXPECT_TRUE(glass->brokenGlass->activeSelf());
    const auto sources = Sources();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(glass->breakSource, sources[0]);
    EXPECT_EQ(sources[0]->clip, glass->breakClip);
    EXPECT_FLOAT_EQ(sources[0]->volume, 0.35f);
    EXPECT_TRUE(sources[0]->isPlaying());

    const float before = ShardsMeanHeight();
    Run(0.5f);
    // From rest, 0.5 s of free fall is about 1.2 m, so a mean drop of 0.4 m leaves room for shards
    // that land early.
    EXPECT_LT(ShardsMeanHeight(), before - 0.4f) << "the shards fall";
}

TEST_F(GlassTest, TheVolumeIsTheOneStoredAtTheMomentOfTheBreak) {
    store->SetFloat("Volume", 0.8f);
    Fling("Pick", true);
    Run(0.3f);
    ASSERT_TRUE(glass->isBroken);
    // Changed after the break: the source keeps the 0.8 it was given and does not follow the
    // setting.
    store->SetFloat("Volume", 0.1f);
    Frame();
    EXPECT_FLOAT_EQ(glass->breakSource->volume, 0.8f);
}

TEST_F(GlassTest, ASecondItemReachingTheBrokenPaneDoesNothing) {
    Fling("Pick", true);
    Run(0.2f);
    ASSERT_TRUE(glass->isBroken);
    // The playback position shows a restart: playing the clip again would set it back towards 0,
    // whereas an untouched sound only moves on.
    const float into = glass->breakSource->time();
    ASSERT_GT(into, 0.0f);
    ThrowBottleAtThePane();
    Run(0.3f);
    EXPECT_EQ(Sources().size(), 1u) << "no second source";
    EXPECT_GT(glass->breakSource->time(), into) << "the sound is not started again";
    EXPECT_FALSE(glass->intactGlass->activeSelf());
}

struct Item {
    const char* tag;
    bool gravity;
    bool breaks;
};

TEST_F(GlassTest, OnlyAnItemTaggedPickWithGravityOnBreaksThePane) {
    // The one that breaks comes last: a pane breaks only once.
    const Item cases[] = {
        {"Pick", false, false}, {"Untagged", true, false}, {"Enemy", true, false}, {"Pick", true, true}};
    // The whole pane stays in place after a floating Pick or a falling item with another tag; both
    // the tag and gravity are needed.
    for (const Item& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.gravity ? " falling" : " floating"));
        GameObject* item = Fling(c.tag, c.gravity);
        Run(0.5f);
        EXPECT_EQ(glass->isBroken, c.breaks);
        EXPECT_EQ(glass->intactGlass->activeSelf(), !c.breaks);
        EXPECT_EQ(Sources().size(), c.breaks ? 1u : 0u);
        // Removed so that an earlier item cannot touch the pane during a later case.
        world->Destroy(item);
        Frame();
    }
}

TEST_F(GlassTest, TheShardsAreGoneEightSecondsAfterTheBreakAndThePaneStaysGone) {
    Fling("Pick", true);
    // Stepped frame by frame, so the eight seconds are counted from the very frame of the break
    // and not from the throw.
    Frame();
    while (!glass->isBroken) Frame();
    // A separate reference to the pieces, which reads as null once the object is destroyed. 7.9 s
    // and then 0.12 s put the two checks on either side of 8 s.
    const ObjectRef pieces = glass->brokenGlass;
    Run(7.9f);
    EXPECT_NE(pieces.get(), nullptr) << "still falling at 7.9 s";
    Run(0.12f);
    EXPECT_EQ(pieces.get(), nullptr) << "gone at 8 s";
    EXPECT_EQ(glass->brokenGlass.get(), nullptr);
    EXPECT_FALSE(glass->intactGlass->activeSelf());
    EXPECT_EQ(Sources().size(), 1u) << "the glass object and its source remain";
    // A hit after the pieces are gone must pass without a new sound, although brokenGlass is null
    // by now.
    Fling("Pick", true);
    Run(0.5f);
    EXPECT_EQ(Sources().size(), 1u);
}

TEST_F(GlassTest, AGlassWithoutItsPiecesOrAPickWithoutABodyIsLoggedAsASceneError) {
    world->BeginBatch();
    GameObject* lone = world->CreateObject("LoneGlass");
    // The only child, so there is no second one to serve as the pieces, and the error is in the
    // log as soon as the batch ends.
    world->CreateObject("IntactGlass", lone);
    lone->AddComponent<BreakGlassScript>();
    world->EndBatch();
    EXPECT_TRUE(Debug::Contains("NullReferenceException: BreakGlassScript.brokenGlass"));

    // Without a body nothing carries the item forward, so it is set down in the pane itself for
    // the trigger to notice.
    Fling("Pick", true, /*withBody=*/false)->transform().SetPosition({9.0f, 1.5f, kPaneZ});
    Frame(2);
    EXPECT_TRUE(Debug::Contains("NullReferenceException: the thrown item's Rigidbody"));
    EXPECT_FALSE(glass->isBroken);
}

}  // namespace
}  // namespace qh::test
