/*
 * Drives audio through string names: a component is added by type name, its fields are set through
 * its TypeInfo, its clip comes from a bound SetClip call and its playback is controlled with
 * Registry::Call. The types have to be registered before that, since the names are looked up in
 * the registry, and the audio service has to be in the world before the source starts.
 */
#include <gtest/gtest.h>

#include "content/wiring/Wiring.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

// Scenes, UI bindings and automation reach audio only through the registry and the
// installed service; this is the path a level's music takes.
TEST(AudioWiringTest, ASourceBuiltByNameFromSceneDataPlaysTheBankClipItNames) {
    ProcessState::ResetAll();
    RegisterAudioTypes();
    World world;
    RunOptions options;
    options.headless = true;
    InstallAudioServices(world, options);
    ASSERT_NE(world.GetService<AudioService>(), nullptr);
    EXPECT_STREQ(world.GetService<AudioService>()->backend().name(), "null");

    // The batch holds back the start of the object until its fields are set; playOnAwake then
    // takes effect in EndBatch, so the source plays with no Play call and no frame run.
    world.BeginBatch();
    GameObject* player = world.CreateObject("player");
    Component* added = Registry::Add(*player, "AudioSource");
    ASSERT_NE(added, nullptr);
    const TypeInfo* type = Registry::Of(*added);
    ASSERT_NE(type, nullptr);
    type->FindField("loop")->set(*added, true);
    type->FindField("playOnAwake")->set(*added, true);
    type->FindField("volume")->set(*added, 0.4f);
    type->FindField("spatialBlend")->set(*added, 1.0f);
    // Bind returns a callable; the trailing parentheses run it at once.
    Registry::Bind(*added, "SetClip", {std::string("musicCalm")})();
    world.EndBatch();

    auto* music = static_cast<AudioSource*>(added);
    ASSERT_NE(music->clip, nullptr);
    EXPECT_EQ(music->clip->name(), "musicCalm");
    EXPECT_EQ(music->volume, 0.4f);
    EXPECT_TRUE(music->isPlaying());

    std::string error;
    EXPECT_TRUE(Registry::Call(world, "AudioSource.Pause", {}, &error)) << error;
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(Registry::Call(world, "AudioSource.UnPause", {}, &error)) << error;
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(Registry::Call(world, "AudioSource.Stop", {}, &error)) << error;
    EXPECT_FALSE(music->isPlaying());
    EXPECT_NE(Registry::Find("AudioListener"), nullptr);
}

}  // namespace
}  // namespace qh
