/*
 * Checks two world components inside a HUD test world: the one that switches looping music clips,
 * and the one that makes an object drift. Helpers build each object inside a batch and return its
 * component, which the tests then drive by calling its methods or running frames. Stored volumes
 * have to be written before the object or level that reads them is created.
 */
#include <cmath>

#include "hud/HudFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "world/Random_movement.h"
#include "world/SoundContr.h"

namespace qh::test {
namespace {

// A music player as the player carries it: a source with the controller beside it.
SoundContr* MakeMusic(World& w) {
    // The source, its loop flag and both clips are all set inside the batch, so the object is
    // complete when EndBatch returns.
    w.BeginBatch();
    GameObject* o = w.CreateObject("SoundController");
    o->AddComponent<AudioSource>()->loop = true;
    auto* sound = o->AddComponent<SoundContr>();
    const SoundBank& bank = w.GetService<AudioService>()->bank();
    sound->musicClip = bank.Get("musicCalm");
    sound->catchClip = bank.Get("musicChase");
    w.EndBatch();
    return sound;
}

// The clip is touched only while the source plays, so a source that has not been given one yet is
// still fine to ask about.
std::string Playing(const SoundContr& s) { return s.source->isPlaying() ? s.source->clip->name() : "(silent)"; }

TEST_F(HudTest, TheSoundControllerTakesItsSourceWithTheStoredSoundVolume) {
    store->SetFloat("Volume", 0.35f);
    SoundContr* sound = MakeMusic(*world);
    ASSERT_EQ(sound->source, sound->GetComponent<AudioSource>());
    EXPECT_FLOAT_EQ(sound->source->volume, 0.35f);
    EXPECT_EQ(Playing(*sound), "(silent)") << "nothing plays until the enemy asks";
}

TEST_F(HudTest, TheSoundControllerSwitchesBetweenMusicAndCatchWithoutRestartingEither) {
    SoundContr* sound = MakeMusic(*world);
    SoundBank::WaitUntilSharedReady();  // it measures how far the music has got
    sound->PlayMusicSound();
    Frame(30);
    EXPECT_EQ(Playing(*sound), "musicCalm");
    const float into = sound->source->time();
    EXPECT_GT(into, 0.0f);
    sound->PlayMusicSound();  // every calm frame asks again
    Frame();
    EXPECT_GT(sound->source->time(), into) << "asking again must not restart the music";

    sound->PlayCatchSound();
    Frame();
    EXPECT_EQ(Playing(*sound), "musicChase");
    // The source has one clock for both clips. A reading under 0.1 s shows that the chase clip
    // began at its own start, not at the point the calm music had reached.
    EXPECT_LT(sound->source->time(), 0.1f);
    sound->PlayMusicSound();
    Frame();
    EXPECT_EQ(Playing(*sound), "musicCalm");
}

TEST_F(HudTest, InALevelTheMusicPlaysAtTheStoredMusicVolume) {
    // The two stored volumes differ on purpose: 0.25 on the source can only have come from
    // "MusicVolume", as "Volume" would give 0.9.
    store->SetFloat("Volume", 0.9f);
    store->SetFloat("MusicVolume", 0.25f);
    Load();
    auto* sound = world->FindComponent<SoundContr>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->transform().IsChildOf(player->transform()));
    EXPECT_FLOAT_EQ(sound->source->volume, 0.25f) << "the player's set-up gives it the music volume";
    std::string error;
    ASSERT_TRUE(Registry::Call(*world, "SoundContr.PlayMusicSound", {}, &error)) << error;
    Frame();
    EXPECT_EQ(Playing(*sound), "musicCalm");
}

Random_movement* MakeDrifter(World& w, Vec3 at, float yawDegrees) {
    w.BeginBatch();
    GameObject* o = w.CreateObject("Drifter");
    o->transform().SetPositionAndRotation(at, QuatFromEuler({0.0f, yawDegrees, 0.0f}));
    auto* drift = o->AddComponent<Random_movement>();
    w.EndBatch();
    return drift;
}

TEST_F(HudTest, DriftingObjectsPickDifferentHorizontalUnitDirections) {
    Vec3 first{0.0f};
    bool differs = false;
    for (int i = 0; i < 8; ++i) {
        const Vec3 d = MakeDrifter(*world, Vec3(0.0f), 0.0f)->direction;
        EXPECT_FLOAT_EQ(d.y, 0.0f);
        EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
        if (i == 0) first = d;
        // The first object is compared with itself and adds nothing. One of the other seven
        // pointing elsewhere is enough, so a chance repeat does not fail the test.
        differs = differs || glm::length(d - first) > 1e-3f;
    }
    EXPECT_TRUE(differs);
}

TEST_F(HudTest, ADriftingObjectMovesAFiftiethOfItsDirectionPerPhysicsStepAlongItsOwnAxes) {
    for (const float yaw : {0.0f, 90.0f, -135.0f}) {
        SCOPED_TRACE(yaw);
        const Vec3 start(2.0f, 1.0f, -3.0f);
        Random_movement* drift = MakeDrifter(*world, start, yaw);
        // Replaces the direction picked at creation, so the distance and heading can be worked out
        // in advance.
        drift->direction = Vec3(0.0f, 0.0f, 1.0f);  // local forward
        Frame(10);                                  // ten physics steps of 0.02 s
        // Ten steps of 1/50 of a unit vector make 0.5 along local forward. With yaw 0 the object
        // goes from (2, 1, -3) to (2, 1, -2.5); other yaws turn that same half unit.
        const Vec3 expected = start + QuatFromEuler({0.0f, yaw, 0.0f}) * Vec3(0.0f, 0.0f, 0.5f);
        const Vec3 at = drift->transform().position();
        EXPECT_NEAR(at.x, expected.x, 1e-4f);
        EXPECT_NEAR(at.y, expected.y, 1e-4f);
        EXPECT_NEAR(at.z, expected.z, 1e-4f);
        world->Destroy(&drift->gameObject());
    }
}

TEST_F(HudTest, ADriftingObjectStandsStillWhileTheGameIsPaused) {
    Random_movement* drift = MakeDrifter(*world, Vec3(0.0f), 0.0f);
    Time::SetTimeScale(0.0f);
    Frame(20);
    // Exact equality is meant here: with time scale 0 not even a tiny movement is allowed.
    EXPECT_EQ(drift->transform().position(), Vec3(0.0f));
}

}  // namespace
}  // namespace qh::test
