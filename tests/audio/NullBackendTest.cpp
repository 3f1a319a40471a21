/*
 * Tests the playback rules of AudioSource against the null back end, which makes no sound but
 * keeps voices and positions that can be checked frame by frame. The source works through the
 * AudioService installed in the world, and world.Frame moves game time on, so the tests alternate
 * between calls on a source and frames of a fixed length. Results are read from two sides: the
 * source's own isPlaying, time and playingOneShots, and the back end's count of active voices.
 * Time scale and listener volume are static, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "audio/AudioTestSupport.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioListenerVolume.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

// At pitch 1 a clip of 0.5 s lasts 0.5 / 0.05 = 10 frames and a blip of 0.2 s lasts 4; the frame
// counts expected below follow from this.
constexpr float kDt = 0.05f;

class NullBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        AudioListenerVolume::SetVolume(1.0f);
        auto backend = std::make_unique<NullAudioBackend>();
        // The service takes ownership of the back end, so the plain pointer is taken before the
        // move; it is valid as long as the world keeps the service.
        null = backend.get();
        audio = world.AddService(std::make_unique<AudioService>(std::move(backend), test::TestBank()));
        source = world.CreateObject("speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override { Time::SetTimeScale(1.0f); }

    // Frames until the main voice stops, up to a limit.
    int FramesPlaying(int limit = 1000) {
        // The limit ends the loop for a sound that does not stop by itself, such as a looping one;
        // the result is then the limit.
        int frames = 0;
        while (source->isPlaying() && frames < limit) {
            world.Frame(kDt);
            ++frames;
        }
        return frames;
    }

    World world;
    NullAudioBackend* null = nullptr;
    AudioService* audio = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<const AudioClip> half = test::Tone("half", 0.5f);  // 10 frames of kDt
    std::shared_ptr<const AudioClip> blip = test::Tone("blip", 0.2f, 880.0f);
};

TEST_F(NullBackendTest, PlayLastsTheClipLengthOverPitchInGameTime) {
    struct Case {
        float pitch;
        int frames;
    };
    // Pitch divides the length: 10 frames / 2 = 5, and 10 / 0.5 = 20.
    for (Case c : {Case{1.0f, 10}, Case{2.0f, 5}, Case{0.5f, 20}}) {
        SCOPED_TRACE(c.pitch);
        source->clip = half;
        source->pitch = c.pitch;
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        world.Frame(kDt);
        EXPECT_NEAR(source->time(), kDt * c.pitch, 1e-4f);
        EXPECT_EQ(FramesPlaying() + 1, c.frames);
        EXPECT_EQ(source->time(), 0.0f);
    }
    world.Frame(kDt);
    EXPECT_EQ(null->activeVoices(), 0);
}

TEST_F(NullBackendTest, LoopKeepsPlayingAndWrapsItsTime) {
    source->clip = half;
    source->loop = true;
    source->Play();
    for (int i = 0; i < 25; ++i) world.Frame(kDt);
    EXPECT_TRUE(source->isPlaying());
    // 25 frames are 1.25 s: two full passes of 0.5 s, then 0.25 s into the third.
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);

    // Turning the loop off lets the current pass finish.
    source->loop = false;
    world.Frame(kDt);
    // When the loop was turned off, 0.25 s or 5 frames of the pass were left, and one of them has
    // just run.
    EXPECT_EQ(FramesPlaying() + 1, 5);
}

TEST_F(NullBackendTest, PlayRestartsFromTheStart) {
    source->clip = half;
    source->Play();
    for (int i = 0; i < 6; ++i) world.Frame(kDt);
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    // A full 10 frames again, not the 4 that were left of the first start.
    EXPECT_EQ(FramesPlaying(), 10);
    EXPECT_EQ(null->activeVoices(), 0);
}

TEST_F(NullBackendTest, OneShotsOverlapEachOtherAndLeaveTheMainVoiceAlone) {
    source->PlayOneShot(blip);
    EXPECT_FALSE(source->isPlaying());
    world.Frame(kDt);
    source->PlayOneShot(blip, 0.5f);
    EXPECT_EQ(source->playingOneShots(), (std::vector<std::string>{"blip", "blip"}));
    EXPECT_FALSE(source->isPlaying());

    source->clip = half;
    source->Play();
    world.Frame(kDt);
    world.Frame(kDt);
    source->PlayOneShot(half);  // the main voice's own clip, as footsteps do
    EXPECT_EQ(source->playingOneShots(), (std::vector<std::string>{"blip", "blip", "half"}));
    world.Frame(kDt);  // the first blip (4 frames) is over
    EXPECT_EQ(source->playingOneShots(), (std::vector<std::string>{"blip", "half"}));
    // The second blip began one frame after the first, so it ends one frame later.
    world.Frame(kDt);
    EXPECT_EQ(source->playingOneShots(), (std::vector<std::string>{"half"}));
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);  // one-shots did not restart the main voice
    // The main voice has played 4 of its 10 frames. The one-shot of the same clip began two frames
    // later, so it outlasts the main voice and is the one voice still counted below.
    EXPECT_EQ(FramesPlaying(), 6);
    EXPECT_EQ(source->playingOneShots(), (std::vector<std::string>{"half"}));
    EXPECT_EQ(null->activeVoices(), 1);
}

TEST_F(NullBackendTest, TimeScaleZeroHoldsEverySound) {
    source->clip = half;
    source->Play();
    source->PlayOneShot(blip);
    world.Frame(kDt);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) world.Frame(kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), kDt, 1e-4f);
    EXPECT_EQ(source->playingOneShots().size(), 1u);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(FramesPlaying(), 9);
}

TEST_F(NullBackendTest, PauseHoldsAndUnPauseResumesWhereItStopped) {
    source->clip = half;
    source->Play();
    source->PlayOneShot(blip);
    for (int i = 0; i < 3; ++i) world.Frame(kDt);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Paused one-shots are left out of the list but not lost: the blip has one of its 4 frames
    // left and is listed again after UnPause.
    EXPECT_TRUE(source->playingOneShots().empty());
    for (int i = 0; i < 20; ++i) world.Frame(kDt);
    EXPECT_NEAR(source->time(), 0.15f, 1e-4f);
    source->UnPause();
    EXPECT_EQ(source->playingOneShots().size(), 1u);
    EXPECT_EQ(FramesPlaying(), 7);
}

TEST_F(NullBackendTest, StopEndsTheMainVoiceAndEveryOneShot) {
    source->clip = half;
    source->loop = true;
    source->Play();
    source->PlayOneShot(blip);
    source->PlayOneShot(blip);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->playingOneShots().empty());
    // No frame runs between Stop and this check: the call itself releases the voices.
    EXPECT_EQ(null->activeVoices(), 0);
}

// The sound controller's pattern: set the clip every frame, play it when nothing plays.
TEST_F(NullBackendTest, AnotherClipStopsThePlayingOneSoThePatternSwitchesSounds) {
    auto calm = test::Tone("calm", 2.0f);
    auto chase = test::Tone("chase", 2.0f, 660.0f);
    // Assigning a clip other than the one playing makes isPlaying false at once, so the check
    // below starts the new one in the same frame; assigning the same clip leaves it playing.
    auto frame = [&](const std::shared_ptr<const AudioClip>& wanted) {
        source->clip = wanted;
        if (!source->isPlaying()) source->Play();
        world.Frame(kDt);
    };
    source->loop = true;
    for (int i = 0; i < 5; ++i) frame(calm);
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    frame(chase);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), kDt, 1e-4f);
    for (int i = 0; i < 3; ++i) frame(chase);
    EXPECT_NEAR(source->time(), 4 * kDt, 1e-4f);  // the same clip again does not restart
    frame(calm);
    EXPECT_NEAR(source->time(), kDt, 1e-4f);
    EXPECT_EQ(null->activeVoices(), 1);

    source->clip = nullptr;
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    world.Frame(kDt);
    EXPECT_EQ(null->activeVoices(), 0);
}

TEST_F(NullBackendTest, PlayOnAwakeStartsWithTheSceneAndDeactivationOrDestructionStops) {
    // The batch lets the fields be set before the object starts; playOnAwake then takes effect in
    // EndBatch.
    world.BeginBatch();
    GameObject* radio = world.CreateObject("radio");
    auto* music = radio->AddComponent<AudioSource>();
    music->clip = half;
    music->loop = true;
    music->playOnAwake = true;
    world.EndBatch();
    EXPECT_TRUE(music->isPlaying());

    music->PlayOneShot(blip);
    radio->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(null->activeVoices(), 0);
    music->Play();
    music->PlayOneShot(blip);
    EXPECT_EQ(null->activeVoices(), 0);  // nothing could stop them again
    // Activating the object counts as a start again, so playOnAwake brings the music back without
    // another Play call.
    radio->SetActive(true);
    EXPECT_TRUE(music->isPlaying());

    world.Destroy(radio);
    world.Frame(kDt);
    EXPECT_EQ(null->activeVoices(), 0);
}

TEST_F(NullBackendTest, AClipStillBeingMadeStartsOnTheFrameItIsReadyAndAOneShotOfItWaitsForIt) {
    auto later = AudioClip::CreatePending("later");
    source->clip = later;
    source->loop = true;
    source->Play();
    world.Frame(kDt);
    EXPECT_TRUE(source->isPlaying()) << "asked for, so it counts as playing while it waits";
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(null->activeVoices(), 0);
    EXPECT_TRUE(later->wanted()) << "whoever makes the clips is asked to make this one next";

    later->Fill(half->samples());
    // This frame only starts the voice and the next one moves it, which is why time is one kDt
    // after two frames.
    world.Frame(kDt);
    EXPECT_EQ(null->activeVoices(), 1);
    world.Frame(kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), kDt, 1e-4f);

    // A one-shot blocks until its clip is made, as the bank's worker makes it once asked.
    auto effect = AudioClip::CreatePending("effect");
    // PlayOneShot does not return before the clip is filled, so the filling has to come from
    // another thread; placed after the call on this one, it would never be reached.
    std::thread maker([&] {
        while (!effect->wanted()) std::this_thread::yield();
        effect->Fill(blip->samples());
    });
    source->PlayOneShot(effect);
    maker.join();
    EXPECT_EQ(source->playingOneShots().size(), 1u) << "heard, not left out";
    EXPECT_EQ(null->activeVoices(), 2);
}

TEST_F(NullBackendTest, AWaitingClipThatIsStoppedOrReplacedNeverStarts) {
    struct Case {
        const char* what;
        void (*change)(AudioSource&, const std::shared_ptr<const AudioClip>& other);
    };
    const Case cases[] = {
        {"stopped", [](AudioSource& s, const std::shared_ptr<const AudioClip>&) { s.Stop(); }},
        {"replaced", [](AudioSource& s, const std::shared_ptr<const AudioClip>& other) { s.clip = other; }},
        {"disabled", [](AudioSource& s, const std::shared_ptr<const AudioClip>&) { s.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto later = AudioClip::CreatePending("later");
        // The disabled case switches the source off; enabling it here keeps the cases independent
        // of their order.
        source->SetEnabled(true);
        source->clip = later;
        source->loop = true;  // a looping clip is the kind that waits without blocking
        source->Play();
        c.change(*source, blip);
        // The clip becomes ready only after the change, so a request that was still pending would
        // start in the frame below.
        later->Fill(half->samples());
        world.Frame(kDt);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(null->activeVoices(), 0);
    }
}

TEST_F(NullBackendTest, ASourceAddedDuringPlayWorksAtOnce) {
    // Glass adds its break sound's source at the moment it breaks.
    auto* added = world.CreateObject("glass")->AddComponent<AudioSource>();
    added->volume = 0.3f;
    added->clip = blip;
    added->Play();
    EXPECT_TRUE(added->isPlaying());
    world.Frame(kDt);
    EXPECT_TRUE(added->isPlaying());
}

TEST_F(NullBackendTest, SourceVolumeAndListenerReachTheBackEndEveryFrame) {
    GameObject* camera = world.CreateObject("camera");
    camera->transform().SetPosition({1.0f, 2.0f, 3.0f});
    camera->AddComponent<AudioListener>();
    GameObject* other = world.CreateObject("other camera");
    other->transform().SetPosition({-5.0f, 0.0f, 0.0f});
    other->AddComponent<AudioListener>();
    AudioListenerVolume::SetVolume(0.25f);
    world.Frame(kDt);
    EXPECT_EQ(null->listener().position, Vec3(-5.0f, 0.0f, 0.0f));  // enabled last
    EXPECT_EQ(null->listenerGain(), 0.25f);

    // With the later listener off, the camera's takes over again; a yaw of 90 degrees turns its
    // forward direction from +z to kRight.
    other->SetActive(false);
    camera->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    world.Frame(kDt);
    EXPECT_EQ(null->listener().position, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(glm::distance(null->listener().forward, kRight), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace qh
