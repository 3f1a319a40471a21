/*
 * Runs the game binary with --map-png and checks the picture's size, that a level drawn by number
 * and by file gives the same bytes, and that bad requests end with status 2 and a message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/RunGame.h"
#include "AssetDir.h"

namespace qh {
namespace {

// Width and height from a PNG's header, or zeros when the file is not a PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes) {
    // A PNG opens with an 8-byte signature, then the header chunk's length and type, so width and
    // height fill bytes 16 to 23.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto be = [&](std::size_t at) {
        std::uint32_t v = 0;
        // Big-endian: 00 00 01 90 gives 400. The cast keeps bytes above 127 from being
        // sign-extended over the higher ones.
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be(16), be(20)};
}

TEST(LevelMap, DrawsAShippedLevelByNumberOrFile) {
    test::TempDir dir;
    const std::string level1 = std::string(QH_ASSET_DIR) + "/levels/1.toml";
    ASSERT_EQ(test::RunGameBinary(dir, {"--map-png", (dir / "scene.png").string(), "--scene", "1"}).status, 0);
    ASSERT_EQ(test::RunGameBinary(dir, {"--map-png", (dir / "file.png").string(), "--level-file", level1}).status, 0);
    const std::string scene = test::ReadFile(dir / "scene.png");
    const auto [w, h] = PngSize(scene);
    // Level 1's two floors stand side by side, each 20 cells by 14.
    EXPECT_GT(w, 2 * 20 * 10u);
    // The bounds ask for more than 10 pixels a cell: over 400 wide and 140 high.
    EXPECT_GT(h, 14 * 10u);
    EXPECT_GT(w, h);
    EXPECT_EQ(scene, test::ReadFile(dir / "file.png"));
}

TEST(LevelMap, RefusesWhatIsNotALevel) {
    test::TempDir dir;
    const std::string out = (dir / "map.png").string();
    test::WriteFile(dir / "bad.toml", "level = 1\n[[floors]]\ngrid = '''\n#Q#\n'''\n");
    // In turn: no level named, a scene that isn't a level, an unknown cell, and an output
    // directory that doesn't exist.
    const std::vector<std::vector<std::string>> cases{
        {"--map-png", out},
        {"--map-png", out, "--scene", "MainMenu"},
        {"--map-png", out, "--level-file", (dir / "bad.toml").string()},
        {"--map-png", (dir / "no-such-dir" / "map.png").string(), "--scene", "1"},
    };
    for (const auto& args : cases) {
        const test::GameRun run = test::RunGameBinary(dir, args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_FALSE(run.stderrText.empty()) << args.back();
    }
}

}  // namespace
}  // namespace qh
