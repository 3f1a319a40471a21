#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "support/RunGame.h"

namespace qh::test {
namespace {

bool LogHas(const GameRun& run, const std::string& fragment) {
    for (const auto& line : run.state["log"])
        if (line.get<std::string>().find(fragment) != std::string::npos) return true;
    return false;
}

TEST(GameScreenshotTest, HeadlessRunWritesTheFrameAtTheRequestedSize) {
    TempDir dir;
    const std::string png = (dir / "menu.png").string();
    auto run = RunGameBinary(dir, {"--data-dir", dir.str(), "--scene", "MainMenu", "--frames", "4", "--screenshot", png,
                                   "--screenshot-frame", "2", "--width", "320", "--height", "180"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_TRUE(LogHas(run, "screenshot written: " + png));
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    stbi_image_free(data);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
}

TEST(GameScreenshotTest, PlainHeadlessRunOpensNoWindowAndNoContext) {
    TempDir dir;
    auto run = RunGameBinary(dir, {"--data-dir", dir.str(), "--scene", "MainMenu", "--frames", "3"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_FALSE(LogHas(run, "window: "));
    EXPECT_FALSE(LogHas(run, "screenshot"));
}

}  // namespace
}  // namespace qh::test
