/*
 * Checks that a settings store added to a World as a service saves its values while frames run,
 * without an explicit flush. Most tests change a value, run frames and poll the file until the
 * value shows up there. The last one does this in a forked child that is then killed, and reads
 * the values back in the parent.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "platform/core/ProcessState.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "settings/SettingsFixture.h"

namespace qh::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The comparison is exact, so it suits values such as 0.25 that float and double both hold
// precisely. The contains checks come first because indexing a const document by a missing key is
// not allowed; they also make a half-written file simply not match.
auto FloatIs(const char* key, double value) {
    return [=](const nlohmann::json& doc) {
        return doc.contains("floats") && doc["floats"].contains(key) && doc["floats"][key] == value;
    };
}

class BackgroundWriteTest : public SettingsFixture {
protected:
    // The base class creates dir, which the store needs, so it runs first. The world owns the
    // store and this fixture keeps a plain pointer.
    void SetUp() override {
        SettingsFixture::SetUp();
        store = world.AddService(std::make_unique<SettingsStore>(dir.string()));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    World world;
    SettingsStore* store = nullptr;
};

TEST_F(BackgroundWriteTest, FramesSaveChangesAtMostAboutOnceASecond) {
    store->SetFloat("MusicVolume", 0.25f);
    Frames(1);
    EXPECT_TRUE(EventuallyOnDisk(FloatIs("MusicVolume", 0.25)));

    // The menu writes the music volume every frame; half a second later the file must not
    // have followed yet.
    for (int i = 0; i < 30; ++i) {
        store->SetFloat("MusicVolume", 0.5f);
        Frames(1);
    }
    // Gives a background write that was wrongly started time to reach the disk, so the next check
    // would see it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(FloatIs("MusicVolume", 0.25)(OnDisk()));

    // Together with the 30 frames above this makes 61, or about 1.02 s of frame time, just past
    // the interval.
    Frames(31);
    EXPECT_TRUE(EventuallyOnDisk(FloatIs("MusicVolume", 0.5)));
}

TEST_F(BackgroundWriteTest, ASceneChangeSavesAtOnce) {
    ProcessState::ResetAll();
    SceneManager::Register("MainMenu", [](World& w) { w.CreateObject("menu"); });
    SceneManager::Register("Loading", [](World& w) { w.CreateObject("loading"); });
    SceneManager::Attach(world);
    SceneManager::LoadNow(world, "MainMenu");
    store->SetFloat("MusicVolume", 1.0f);
    Frames(1);
    ASSERT_TRUE(EventuallyOnDisk(FloatIs("MusicVolume", 1.0)));

    store->SetFloat("MusicVolume", 0.0f);  // muted just before leaving the menu
    SceneManager::LoadScene("Loading");
    // Only one frame has run since the last save, so the once-a-second rule cannot account for
    // this write; the scene change has to.
    Frames(1);
    EXPECT_TRUE(EventuallyOnDisk(FloatIs("MusicVolume", 0.0)));
    ProcessState::ResetAll();
}

TEST_F(BackgroundWriteTest, ALaterSnapshotAlwaysWins) {
    for (int i = 1; i <= 300; ++i) {
        store->SetInt("CompletedLevels", i);
        // Called directly, this requests 300 saves in quick succession, so an older snapshot
        // finishing late would show up as a number below 300.
        store->OnSceneUnloading();
    }
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(OnDisk()["ints"]["CompletedLevels"], 300);
}

// A store that is never flushed and whose process dies hard still has what the background
// writer saved.
TEST_F(SettingsFixture, WhatTheWriterSavedSurvivesTheProcessBeingKilled) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        World world;
        SettingsStore* store = world.AddService(std::make_unique<SettingsStore>(dir.string()));
        store->SetFloat("MusicVolume", 0.25f);
        store->SetInt("CompletedLevels", 7);
        // These 120 frames take about two seconds of real time, enough for the periodic save. The
        // child then waits to be killed, so no destructor gets a chance to save for it.
        for (int i = 0; i < 120; ++i) {
            world.Frame(kFrame);
            ::usleep(16667);
        }
        for (;;) ::pause();
    }
    // Kills and collects the child if a failed assertion leaves the block early; otherwise it
    // would stay paused for good.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    };
    {
        Reaper reaper{child};
        EXPECT_TRUE(EventuallyOnDisk([](const nlohmann::json& doc) {
            return FloatIs("MusicVolume", 0.25)(doc) && doc.contains("ints") &&
                   doc["ints"].value("CompletedLevels", 0) == 7;
        }));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child has been collected and its id may be reused, so the destructor must not signal
        // it.
        reaper.pid = -1;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    SettingsStore reopened(dir.string());
    EXPECT_EQ(reopened.GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(reopened.GetInt("CompletedLevels"), 7);
    EXPECT_FALSE(std::filesystem::exists(corrupt()));
}

}  // namespace
}  // namespace qh::test
