/*
 * Measures the samples of the sound bank's clips: length, level, likeness between clips,
 * repeatability per seed and the loop seam of the music. Apart from the shared-bank test, the
 * tests read test::TestBank(), whose samples must equal those of a bank built with seed 7. Banks
 * are compared index by index, so the clips must also come in the same order. The shared bank is
 * filled in the background and is compared only after the wait for it has returned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"

namespace qh {
namespace {

// How alike two clips sound sample by sample: 1 for the same waveform, about 0 for unrelated ones.
double Similarity(const AudioClip& a, const AudioClip& b) {
    // Only the stretch both clips have is compared, so the tail of the longer one does not count.
    const size_t n = std::min(a.samples().size(), b.samples().size());
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += double(a.samples()[i]) * b.samples()[i];
        aa += double(a.samples()[i]) * a.samples()[i];
        bb += double(b.samples()[i]) * b.samples()[i];
    }
    // The absolute value makes an inverted copy count as the same sound: {1, 0} against {-2, 0}
    // gives 2 / sqrt(1 * 4) = 1. A silent or empty clip yields 0 instead of a division by zero.
    return aa > 0 && bb > 0 ? std::fabs(ab) / std::sqrt(aa * bb) : 0.0;
}

// A match at position 0 means the name starts with "music"; one further in does not count.
bool IsMusic(const std::string& name) { return name.rfind("music", 0) == 0; }

TEST(SoundBankTest, HoldsEveryNamedClipAtSensibleLengthsAndLevels) {
    const auto& bank = *test::TestBank();
    ASSERT_EQ(bank.clips().size(), SoundBank::names().size());
    for (std::string_view name : SoundBank::names()) {
        SCOPED_TRACE(std::string(name));
        auto clip = bank.Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->frequency(), 44100);
        if (IsMusic(clip->name())) {
            EXPECT_GE(clip->length(), 8.0f);
            EXPECT_LE(clip->length(), 16.0f);
        } else {
            EXPECT_GE(clip->length(), 0.1f);
            EXPECT_LE(clip->length(), 2.0f);
        }
        float peak = 0.0f;
        double energy = 0.0;
        for (int i = 0; i < clip->sampleCount(); ++i) {
            const float s = clip->level(i);
            peak = std::max(peak, std::fabs(s));
            energy += double(s) * s;
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.95f);  // headroom: several sounds at once must not clip at once
        // The RMS catches a nearly silent clip that the peak lets through: a single 0.5 spike in
        // 44100 samples has an RMS of about 0.002.
        EXPECT_GT(std::sqrt(energy / clip->sampleCount()), 0.01);
    }
}

TEST(SoundBankTest, EveryClipSoundsDifferentFromEveryOther) {
    const auto& clips = test::TestBank()->clips();
    // Starting j at i + 1 takes each pair once and keeps a clip from being compared with itself.
    for (size_t i = 0; i < clips.size(); ++i)
        for (size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_LT(Similarity(*clips[i], *clips[j]), 0.8) << clips[i]->name() << " vs " << clips[j]->name();
}

TEST(SoundBankTest, TheSameSeedGivesTheSameSamplesAndAnotherSeedOtherOnes) {
    const SoundBank again(7u), other(8u);
    const auto& reference = test::TestBank()->clips();
    int changed = 0;
    for (size_t i = 0; i < reference.size(); ++i) {
        EXPECT_EQ(again.clips()[i]->samples(), reference[i]->samples()) << reference[i]->name();
        if (other.clips()[i]->samples() != reference[i]->samples()) ++changed;
    }
    EXPECT_GE(changed, 12);  // everything with noise or random notes in it
}

TEST(SoundBankTest, TheSharedBankMadeInTheBackgroundEndsWithTheSameSamplesAsOneMadeAtOnce) {
    const auto shared = SoundBank::Shared();
    SoundBank::WaitUntilSharedReady();
    const SoundBank direct(SoundBank::kGameSeed);
    ASSERT_EQ(shared->clips().size(), direct.clips().size());
    for (size_t i = 0; i < direct.clips().size(); ++i) {
        EXPECT_TRUE(shared->clips()[i]->ready());
        EXPECT_EQ(shared->clips()[i]->samples(), direct.clips()[i]->samples()) << direct.clips()[i]->name();
    }
}

TEST(SoundBankTest, MusicLoopsWithoutAClickAtTheSeam) {
    for (const char* name : {"musicCalm", "musicChase"}) {
        SCOPED_TRACE(name);
        const auto& s = test::TestBank()->Get(name)->samples();
        // The step from the last sample to the first is no bigger than steps inside the music.
        std::vector<int> steps(s.size() - 1);
        for (size_t i = 0; i + 1 < s.size(); ++i) steps[i] = std::abs(s[i + 1] - s[i]);
        // Puts the 99th percentile step in its sorted place without a full sort; with 1000 steps
        // that is index 990. Measuring the seam against it, not the maximum, keeps a few rare
        // jumps from excusing a click.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]);
    }
}

TEST(SoundBankTest, AnUnknownNameIsNullAndLogged) {
    // Emptied first so that the name found in the log comes from this lookup.
    Debug::Clear();
    EXPECT_EQ(test::TestBank()->Get("trumpet"), nullptr);
    EXPECT_TRUE(Debug::Contains("trumpet"));
}

}  // namespace
}  // namespace qh
