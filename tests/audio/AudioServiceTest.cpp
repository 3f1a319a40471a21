/*
 * Tests which back end AudioService::Create picks and the range of the listener volume. The choice
 * depends on the headless option and on a device-opening callback that the test supplies, so all
 * three outcomes can be produced without a sound card. The log and the listener volume are static
 * state that outlives a test, which is why the log is cleared for each case and the volume is put
 * back to 1 at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/AudioListenerVolume.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/core/Log.h"

namespace qh {
namespace {

int LinesWith(std::string_view text) {
    return static_cast<int>(std::count_if(Debug::Lines().begin(), Debug::Lines().end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

TEST(AudioServiceTest, PicksTheBackEndFromTheRunAndFallsBackWhenNoDeviceOpens) {
    constexpr std::string_view kNoDevice = "Audio: no output device, sound is off";
    struct Case {
        const char* what;
        bool headless;
        bool deviceOpens;
        const char* backend;
        int logLines;
        bool deviceAsked;
    };
    const Case cases[] = {
        {"headless never opens a device", true, true, "null", 0, false},
        {"a device that opens is used", false, true, "openal", 0, true},
        {"no device: null back end and one line", false, false, "null", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Debug::Clear();
        RunOptions options;
        options.headless = c.headless;
        bool asked = false;
        // The callback doubles as a probe: asked stays false if Create does not call it, which
        // tells a headless run apart from one whose device failed, as both end on the null back
        // end.
        auto service = AudioService::Create(options, [&]() -> std::unique_ptr<AudioBackend> {
            asked = true;
            if (!c.deviceOpens) return nullptr;
            return OpenALBackend::OpenLoopback();
        });
        ASSERT_NE(service, nullptr);
        EXPECT_STREQ(service->backend().name(), c.backend);
        EXPECT_EQ(asked, c.deviceAsked);
        EXPECT_EQ(LinesWith(kNoDevice), c.logLines);
        service->OnAfterLateUpdate(0.0f);  // runs its frame on either back end
    }
}

TEST(AudioListenerVolumeTest, IsClampedToZeroToOne) {
    const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.2f, 0.0f}};
    for (auto [set, expected] : cases) {
        AudioListenerVolume::SetVolume(set);
        EXPECT_EQ(AudioListenerVolume::volume(), expected) << set;
    }
    AudioListenerVolume::SetVolume(1.0f);
}

}  // namespace
}  // namespace qh
