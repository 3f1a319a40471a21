/*
 * Measures what OpenAL really mixes, using a loopback device that renders samples into memory on
 * request. The tests change a source or the listener and then call Hear, which runs a game frame
 * so that the changes reach the back end, renders some output and measures it. Rendering is also
 * what moves playback on, so how far a sound has got depends on the seconds rendered and not on
 * the number of frames run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/AudioTestSupport.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioListenerVolume.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

constexpr int kRate = 44100;

// RMS level of each stereo channel; both() is the louder of the two, so an upper bound on it holds
// for left and right alike.
struct Loudness {
    float left = 0.0f, right = 0.0f;
    float both() const { return std::max(left, right); }
};

// The device mixes only when asked, so these tests hear exactly what a player would,
// without a sound card.
class OpenALLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        AudioListenerVolume::SetVolume(1.0f);
        auto backend = OpenALBackend::OpenLoopback(kRate);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // null back end.
        ASSERT_NE(backend, nullptr) << "ALC_SOFT_loopback is not available";
        openal = backend.get();
        world.AddService(std::make_unique<AudioService>(std::move(backend), test::TestBank()));
        camera = world.CreateObject("camera");
        camera->AddComponent<AudioListener>();
        source = world.CreateObject("speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override { AudioListenerVolume::SetVolume(1.0f); }

    // One game frame, then `seconds` of mixed output; RMS per channel over the second half,
    // after OpenAL's fades from the previous settings have settled.
    Loudness Hear(float seconds = 0.2f) {
        world.Frame(1.0f / 60.0f);
        // Stereo samples are interleaved: 0.2 s gives 8820 pairs, or 17640 floats.
        std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
        EXPECT_TRUE(openal->Render(out));
        Loudness l;
        // Clearing the lowest bit makes the start even, so that out[i] is a left sample: with 3
        // pairs, 6 / 2 = 3 becomes 2.
        const size_t from = out.size() / 2 & ~size_t{1};
        for (size_t i = from; i < out.size(); i += 2) {
            l.left += out[i] * out[i];
            l.right += out[i + 1] * out[i + 1];
        }
        const float n = static_cast<float>((out.size() - from) / 2);
        l.left = std::sqrt(l.left / n);
        l.right = std::sqrt(l.right / n);
        return l;
    }

    World world;
    OpenALBackend* openal = nullptr;
    GameObject* camera = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<const AudioClip> tone = test::Tone("tone", 2.0f);
};

TEST_F(OpenALLoopbackTest, APlayedClipIsHeardUntilStopped) {
    EXPECT_EQ(Hear().both(), 0.0f);
    source->clip = tone;
    source->Play();
    const Loudness playing = Hear();
    EXPECT_GT(playing.left, 0.1f);
    EXPECT_NEAR(playing.left, playing.right, 0.01f);  // a 2D sound sits in the middle
    source->Stop();
    EXPECT_LT(Hear().both(), 1e-4f);
}

TEST_F(OpenALLoopbackTest, VolumeChangesOfAPlayingSoundAndTheListenerVolumeApplyAtOnce) {
    source->clip = tone;
    source->loop = true;
    source->Play();
    const float full = Hear().both();
    source->volume = 0.5f;
    // The frame inside Hear carries the new volume to the voice that is already playing; no second
    // Play is needed.
    EXPECT_NEAR(Hear().both(), full * 0.5f, full * 0.05f);
    source->volume = 0.0f;
    EXPECT_LT(Hear().both(), 1e-4f);

    source->volume = 1.0f;
    source->PlayOneShot(test::Tone("blip", 1.0f, 880.0f));
    EXPECT_GT(Hear().both(), full * 0.9f);
    AudioListenerVolume::SetVolume(0.0f);
    EXPECT_LT(Hear().both(), 1e-4f);
    EXPECT_TRUE(source->isPlaying());  // silenced, not stopped
    AudioListenerVolume::SetVolume(1.0f);
    EXPECT_GT(Hear().both(), full * 0.9f);
}

TEST_F(OpenALLoopbackTest, APositionalSoundComesFromItsSideOfTheListener) {
    source->clip = tone;
    source->loop = true;
    source->spatialBlend = 1.0f;
    source->transform().SetPosition({3.0f, 0.0f, 0.0f});  // to the right of a camera looking along +z
    source->Play();
    Loudness l = Hear();
    EXPECT_GT(l.right, l.left * 2.0f);

    camera->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // turned around: now on the left
    l = Hear();
    EXPECT_GT(l.left, l.right * 2.0f);

    camera->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing it
    l = Hear();
    EXPECT_NEAR(l.left, l.right, l.both() * 0.1f);

    // Farther away is quieter.
    source->transform().SetPosition({30.0f, 0.0f, 0.0f});
    // Ten times the distance, 30 instead of 3, has to cost more than 70 % of the level.
    EXPECT_LT(Hear().both(), l.both() * 0.3f);
}

TEST_F(OpenALLoopbackTest, PlayingFollowsTheMixedSamplesAndVoicesAndBuffersAreReclaimed) {
    auto shortTone = test::Tone("short", 0.25f);
    source->clip = shortTone;
    source->Play();
    auto* second = world.CreateObject("second")->AddComponent<AudioSource>();
    second->PlayOneShot(shortTone);
    Hear(0.2f);  // most of the clip: all of it reached the device
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 0.02f);
    EXPECT_EQ(openal->uploadedBuffers(), 1);  // one buffer for the clip, shared by both voices
    EXPECT_EQ(openal->activeVoices(), 2);

    Hear(0.1f);
    // Hear runs its frame before it renders, so the end of the 0.25 s clip, reached while mixing,
    // is dealt with by one further frame.
    world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(second->playingOneShots().empty());
    EXPECT_EQ(openal->activeVoices(), 0);

    // The buffer is kept while the clip is still held; once the source and the test have both let
    // go of it, the next frame frees the buffer.
    source->clip = nullptr;
    shortTone.reset();
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(openal->uploadedBuffers(), 0);
}

TEST_F(OpenALLoopbackTest, MoreSoundsThanVoicesDropTheExtraOnesAndSayItOnce) {
    Debug::Clear();
    auto* crowd = world.CreateObject("crowd")->AddComponent<AudioSource>();
    for (int i = 0; i < OpenALBackend::kMaxVoices + 5; ++i) crowd->PlayOneShot(tone);
    EXPECT_EQ(crowd->playingOneShots().size(), static_cast<size_t>(OpenALBackend::kMaxVoices));
    source->clip = tone;
    source->Play();
    // The main voice draws on the same pool as the one-shots and is refused too: with the five
    // dropped above that makes six refusals but one log line.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(std::count_if(Debug::Lines().begin(), Debug::Lines().end(),
                            [](const std::string& l) { return l.find("voices are busy") != std::string::npos; }),
              1);
    // Stop frees the crowd's voices at once, so the new Play succeeds without a frame in between.
    crowd->Stop();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace qh
