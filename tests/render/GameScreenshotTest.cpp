/*
 * Runs the real game binary and judges it from outside, by its exit status, its log and the image
 * it writes. The capture test repeats for several scenes, with and without a window, and looks at
 * pixel statistics instead of comparing against a stored picture. The last test covers a run that
 * asks for no picture.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <set>

#include "support/RunGame.h"

namespace qh::test {
namespace {

// Looks for the fragment anywhere within a line of the log in the run's state.
bool LogHas(const GameRun& run, const std::string& fragment) {
    for (const auto& line : run.state["log"])
        if (line.get<std::string>().find(fragment) != std::string::npos) return true;
    return false;
}

struct CaptureCase {
    const char* what;
    const char* scene;
    bool headless;  // otherwise a window on whatever display the environment gives
};

// GoogleTest finds this by argument lookup and names the case in failures instead of dumping its
// bytes.
void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.what; }

class GameScreenshotTest : public ::testing::TestWithParam<CaptureCase> {};

// The game binary's own capture: the requested frame at the requested size, showing the
// scene with its interface, not a blank or unread buffer.
TEST_P(GameScreenshotTest, WritesTheFrameAtTheRequestedSizeWithTheSceneInIt) {
    const CaptureCase& c = GetParam();
    TempDir dir;
    const std::string png = (dir / "capture.png").string();
    auto run = RunGameBinary(dir,
                             {"--data-dir", dir.str(), "--scene", c.scene, "--frames", "4", "--screenshot", png,
                              "--screenshot-frame", "2", "--width", "320", "--height", "180"},
                             c.headless);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_TRUE(LogHas(run, "screenshot written: " + png));
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output whatever the file holds, so the loop can step 4 bytes per
    // pixel.
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    int light = 0;
    std::set<std::uint32_t> colours;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = data + static_cast<std::ptrdiff_t>(i) * 4;
        // The comparison adds 0 or 1. A pixel counts as light when its channels sum to more than
        // 600 of 765, so above 200 on average.
        light += p[0] + p[1] + p[2] > 600;
        colours.insert(static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2]);
    }
    stbi_image_free(data);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    // For 320 × 180 the threshold is 57600 / 500 = 115 pixels.
    EXPECT_GT(light, w * h / 500) << "the interface's light text and controls";
    EXPECT_GT(colours.size(), 32u) << "shading and anti-aliased text, not a flat fill";
}

INSTANTIATE_TEST_SUITE_P(Runs, GameScreenshotTest,
                         ::testing::Values(CaptureCase{"headless main menu", "MainMenu", true},
                                           CaptureCase{"headless level", "1", true},
                                           CaptureCase{"windowed level", "1", false}));

TEST(GameRunTest, PlainHeadlessRunOpensNoWindowAndNoContext) {
    TempDir dir;
    auto run = RunGameBinary(dir, {"--data-dir", dir.str(), "--scene", "MainMenu", "--frames", "3"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_FALSE(LogHas(run, "window: "));
    EXPECT_FALSE(LogHas(run, "screenshot"));
}

}  // namespace
}  // namespace qh::test
