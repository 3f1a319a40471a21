/*
 * Checks frame-time statistics at two levels: FrameStats fed directly with known times, where
 * exact figures can be expected, and the game binary run headless, where the JSON it writes is
 * parsed and the timings are only compared with each other, as they differ by machine. A last run
 * pins the exit status and message for a stats path that cannot be written.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/FrameStats.h"
#include "support/RunGame.h"

namespace qh::test {
namespace {

TEST(FrameStatsTest, SumsUpMedianNinetyNinthPercentileAndWorst) {
    FrameStats stats(true, 1000);
    // 1..200 µs in a shuffled order: a median of 100.5, 99 % of the frames at or below 199.
    for (int i = 0; i < 200; ++i) stats.Record(static_cast<double>((i * 37) % 200 + 1));
    const FrameStats::Summary all = stats.All();
    EXPECT_EQ(all.frames, 200u);
    EXPECT_DOUBLE_EQ(all.medianUs, 100.5);
    EXPECT_DOUBLE_EQ(all.p99Us, 199.0);
    EXPECT_DOUBLE_EQ(all.worstUs, 200.0);
    // The live readout looks at the last 120 frames only.
    for (int i = 0; i < 120; ++i) stats.Record(5.0);
    // The 120 new frames fill the recent window, so the earlier 200 µs frame shows only in the
    // full summary.
    EXPECT_DOUBLE_EQ(stats.Recent().worstUs, 5.0);
    EXPECT_DOUBLE_EQ(stats.All().worstUs, 200.0);
}

TEST(FrameStatsTest, AHeadlessRunWritesItsFrameTimes) {
    TempDir dir;
    const GameRun run = RunGameBinary(
        dir, {"--scene", "MainMenu", "--frames", "30", "--stats", "--stats-out", (dir / "stats.json").string()});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto doc = nlohmann::json::parse(ReadFile(dir / "stats.json"));
    EXPECT_EQ(doc.at("frames"), 30);
    EXPECT_EQ(doc.at("mode"), "headless");
    EXPECT_GT(doc.at("median_us").get<double>(), 0.0);
    EXPECT_LE(doc.at("median_us").get<double>(), doc.at("p99_us").get<double>());
    EXPECT_LE(doc.at("p99_us").get<double>(), doc.at("worst_us").get<double>());

    // The parent folder does not exist, so the file cannot be created.
    const GameRun bad = RunGameBinary(
        dir, {"--scene", "MainMenu", "--frames", "1", "--stats-out", (dir / "no-such-dir" / "stats.json").string()});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.stderrText.find("cannot write the stats file"), std::string::npos) << bad.stderrText;
}

}  // namespace
}  // namespace qh::test
