/*
 * Pins the conversion between float levels and 16-bit samples in both directions, including the
 * clamping of levels outside -1 to 1.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"

namespace qh {
namespace {

TEST(AudioClipTest, LevelsBecomeTheNearestPcmValueAndFullScaleNeverWraps) {
    struct Case {
        float level;
        int pcm;
    };
    // Halves round away from zero: 0.5 * 32767 is 16383.5 and becomes 16384, its negative -16384.
    for (const Case& c : {Case{0.0f, 0}, Case{1.0f, 32767}, Case{-1.0f, -32767}, Case{1.5f, 32767}, Case{-7.0f, -32767},
                          Case{0.5f, 16384}, Case{-0.5f, -16384}, Case{0.4f / 32767, 0}, Case{0.6f / 32767, 1},
                          Case{-0.6f / 32767, -1}}) {
        EXPECT_EQ(AudioClip::ToPcm(c.level), c.pcm) << c.level;
    }
    const auto clip = AudioClip::Create("edge", {32767, -32767, 0, 16384});
    EXPECT_FLOAT_EQ(clip->level(0), 1.0f);
    EXPECT_FLOAT_EQ(clip->level(1), -1.0f);
    EXPECT_FLOAT_EQ(clip->level(2), 0.0f);
    // 16384 / 32767 is slightly above 0.5, hence the tolerance.
    EXPECT_NEAR(clip->level(3), 0.5f, 1.0f / 32767);
}

}  // namespace
}  // namespace qh
