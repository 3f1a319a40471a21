/*
 * Walks the player or drops it from a height, frame by frame, and watches the step counters, the
 * current audio clip and the camera's local height. The counters tell when a step or landing
 * happened, the clip name tells which sound it chose. Input stays set between frames until a test
 * changes it.
 */
#include <algorithm>
#include <set>
#include <vector>

#include "input/InputNames.h"
#include "player/PlayerFixture.h"

namespace qh::test {
namespace {

using FootstepTest = PlayerTest;

TEST_F(FootstepTest, WalkingNeverPlaysTheSameFootstepTwiceRunning) {
    Load();
    Frame(5);
    Axis(input::kVertical, 1.0f);
    std::vector<std::string> steps;
    // A change of this value marks a step. It is first read after a few frames of settling, so
    // what happens on loading is not counted.
    float nextAt = player->state.m_NextStepAt;
    const int frames = 300;  // 25 m: stays on the floor
    for (int i = 0; i < frames; ++i) {
        Frame();
        if (player->state.m_NextStepAt != nextAt) {
            nextAt = player->state.m_NextStepAt;
            steps.push_back(ClipName());
        }
    }
    ASSERT_GE(steps.size(), 8u);
    std::set<std::string> used(steps.begin(), steps.end());
    EXPECT_GE(used.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    for (const auto& s : used) EXPECT_EQ(s.rfind("footstep", 0), 0u) << s;
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_NE(steps[i], steps[i - 1]) << "step " << i;
    // At 4.2 a step comes every interval / (4.2 + 4.2) seconds.
    const float expected = frames * kDt * 8.4f / player->tuning.m_StepInterval;
    // The tolerance of two steps allows for the start from rest and for the unfinished cycle at
    // the end.
    EXPECT_NEAR(static_cast<float>(steps.size()), expected, 2.0f);
}

TEST_F(FootstepTest, ALandingPlaysItsSoundAndPutsTheNextStepHalfACycleAhead) {
    Load({}, Vec3(0.0f, 1.0f, 0.0f));
    Axis(input::kVertical, 1.0f);
    // The counter runs on into the second loop, so both waits end even if the landing or the next
    // footstep does not come.
    int frames = 0;
    while (!player->state.m_WasGrounded && frames++ < 200) Frame();
    ASSERT_TRUE(player->state.m_WasGrounded);
    EXPECT_EQ(ClipName(), "land");
    EXPECT_TRUE(player->m_PlayerAudio->isPlaying());
    EXPECT_FLOAT_EQ(player->state.m_NextStepAt - player->state.m_StepProgress, 0.5f);

    const float landedProgress = player->state.m_StepProgress;
    while (ClipName() == "land" && frames++ < 400) Frame();
    EXPECT_GT(player->state.m_StepProgress, landedProgress + 0.5f) << "no footstep before half a cycle";
    // Progress grows by 8.4 a second, about 0.17 in a frame of 0.02 s, so the first footstep can
    // overshoot the half cycle by one frame and still stay under 0.2.
    EXPECT_LT(player->state.m_StepProgress, landedProgress + 0.5f + 0.2f) << "the first footstep right after it";
}

TEST_F(FootstepTest, TheCameraBobsWhileWalkingDipsAfterALandingAndRestsWhenStill) {
    Load({}, Vec3(0.0f, 1.0f, 0.0f));
    Transform& cam = player->m_ViewCamera->transform();
    const float rest = player->m_CameraRestPosition.y;
    float lowest = rest;
    // With no input the landing is the one thing that moves the view, so the lowest point seen is
    // the dip.
    for (int i = 0; i < 60; ++i) {
        Frame();
        lowest = std::min(lowest, cam.localPosition().y);
    }
    EXPECT_LT(lowest, rest - 0.02f) << "the landing dips the view";
    EXPECT_FLOAT_EQ(cam.localPosition().y, rest) << "and it comes back up";

    Axis(input::kVertical, 1.0f);
    float low = rest, high = rest;
    for (int i = 0; i < 100; ++i) {
        Frame();
        low = std::min(low, cam.localPosition().y);
        high = std::max(high, cam.localPosition().y);
    }
    EXPECT_GT(high - low, 0.05f) << "walking bobs the head";
    EXPECT_LT(high - low, 0.3f);
    Axis(input::kVertical, 0.0f);
    Frame(3);
    EXPECT_FLOAT_EQ(cam.localPosition().y, rest);
}

}  // namespace
}  // namespace qh::test
