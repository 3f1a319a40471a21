#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AssetDir.h"
#include "support/RunGame.h"

namespace qh {
namespace {

namespace fs = std::filesystem;

// Files the run built and kept in its own data folder.
int BuiltNavmeshes(const test::TempDir& dir) {
    std::error_code ec;
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir / "navmesh", ec)) n += e.path().extension() == ".navmesh";
    return n;
}

test::GameRun PlayOneFrame(const test::TempDir& dir, const std::string& levelFile) {
    return test::RunGameBinary(dir, {"--data-dir", dir.str(), "--level-file", levelFile, "--frames", "1"});
}

// Every shipped level comes with the navmesh the build baked: nothing is built at load.
TEST(BakedNavmeshTest, EveryShippedLevelLoadsTheNavmeshBakedWithTheBuild) {
    int levels = 0;
    for (const auto& e : fs::directory_iterator(fs::path(QH_ASSET_DIR) / "levels")) {
        if (e.path().extension() != ".toml") continue;
        SCOPED_TRACE(e.path().string());
        ++levels;
        test::TempDir dir;
        const auto run = PlayOneFrame(dir, e.path().string());
        ASSERT_EQ(run.status, 0) << run.stderrText;
        EXPECT_EQ(BuiltNavmeshes(dir), 0) << "built at load instead of read from " << QH_BAKED_NAVMESH_DIR;
    }
    EXPECT_GE(levels, 8);
}

// The baked files are found by what the level holds, not by its name: a copy uses them, an
// edited copy is built (once, then read from the data folder).
TEST(BakedNavmeshTest, AnEditedLevelFileIsBuiltAndKeptInTheDataFolder) {
    test::TempDir dir;
    const std::string original = test::ReadFile(fs::path(QH_ASSET_DIR) / "levels" / "1.toml");
    test::WriteFile(dir / "copy.toml", original);
    ASSERT_EQ(PlayOneFrame(dir, (dir / "copy.toml").string()).status, 0);
    EXPECT_EQ(BuiltNavmeshes(dir), 0);

    std::string edited = original;
    const auto at = edited.find("floor_height = 3.0");
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, 18, "floor_height = 3.2");
    test::WriteFile(dir / "edited.toml", edited);
    for (int run = 0; run < 2; ++run) {
        const auto r = PlayOneFrame(dir, (dir / "edited.toml").string());
        ASSERT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(BuiltNavmeshes(dir), 1);
    }
}

}  // namespace
}  // namespace qh
