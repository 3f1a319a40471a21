/*
 * Checks that a navmesh build leaves a file which the next build of the same geometry reads back,
 * and that a spoiled file leads to a fresh build. The tests call Build on the service, ask it
 * whether the mesh came from the cache, and work on the file itself through raw byte reads and
 * writes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "nav/BoxGeometry.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavService.h"
#include "platform/scene/World.h"
#include "support/RunGame.h"

namespace qh {
namespace {

using testgeo::Building;

// Binary mode keeps each byte as it is on disk. A file that cannot be opened gives an empty
// string.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void Write(const std::string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement, so a build that
    // follows sees the whole file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class NavMeshCacheTest : public ::testing::Test {
protected:
    NavMeshCacheTest() {
        Debug::Clear();
        nav.SetCacheDirectory(dir.str());
    }
    // The way across the building, which every good mesh of it must give.
    void ExpectTheBuildingsPaths() {
        std::vector<Vec3> corners;
        EXPECT_TRUE(nav.CalculatePath({35, 0, 35}, {5, 6, 35}, corners));
        EXPECT_FALSE(nav.CalculatePath({5, 0, 5}, {20, 9, 20}, corners));
    }
    // The order of these members matters: the directory must exist before the path is made from
    // it, and the path also needs the finished triangles. Being first, the directory is also
    // destroyed last.
    test::TempDir dir;
    World world;
    NavService& nav = *world.AddService(std::make_unique<NavService>(world));
    const std::vector<Vec3> building = Building{}.Triangles();
    // The key covers geometry and settings, so this names the service's file only while the
    // service uses default settings.
    const std::string file = NavMeshCache(dir.str()).PathOf(NavMeshCache::KeyOf(building, NavMeshSettings{}));
};

TEST_F(NavMeshCacheTest, TheSecondBuildOfTheSameGeometryIsReadBackAndOtherGeometryIsBuilt) {
    ASSERT_TRUE(nav.Build(building));
    EXPECT_FALSE(nav.lastBuildLoadedFromCache());
    ASSERT_TRUE(std::filesystem::exists(file));
    const int polygons = nav.navMesh()->polygonCount();

    ASSERT_TRUE(nav.Build(building));
    EXPECT_TRUE(nav.lastBuildLoadedFromCache());
    EXPECT_EQ(nav.navMesh()->polygonCount(), polygons);
    ExpectTheBuildingsPaths();

    std::vector<Vec3> edited = building;  // a level whose wall moved a little
    for (Vec3& v : edited) v.x += 0.5f;
    ASSERT_TRUE(nav.Build(edited));
    EXPECT_FALSE(nav.lastBuildLoadedFromCache());
    // The edited geometry gets its own file beside the first instead of overwriting it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// A bad file is never used: it is named in the log, built again and replaced by a good one.
TEST_F(NavMeshCacheTest, ADamagedOrForeignFileIsRebuiltNeverTrusted) {
    ASSERT_TRUE(nav.Build(building));
    const std::string good = Read(file);
    ASSERT_GT(good.size(), 100u);
    std::string otherFile;
    {
        std::vector<Vec3> other = building;
        for (Vec3& v : other) v.z += 1.0f;
        ASSERT_TRUE(nav.Build(other));
        // This is a sound file for shifted geometry, so what gives it away under the wrong name is
        // the geometry it was made for.
        otherFile = Read(NavMeshCache(dir.str()).PathOf(NavMeshCache::KeyOf(other, NavMeshSettings{})));
    }
    struct Case {
        const char* what;
        std::function<std::string(std::string)> spoil;
        const char* logged;
    };
    const Case cases[] = {
        {"empty", [](std::string) { return std::string(); }, "wrong size"},
        {"truncated", [](std::string s) { return s.substr(0, s.size() * 2 / 3); }, "wrong size"},
        {"one byte more", [](std::string s) { return s + '\0'; }, "wrong size"},
        {"a byte flipped in a tile",
         [](std::string s) {
             // Flipping a bit always changes the byte and keeps the length, so the size check
             // cannot be what catches it.
             s[s.size() / 2] ^= 0x40;
             return s;
         },
         "damaged contents"},
        {"another format version",
         [](std::string s) {
             s[8] = static_cast<char>(s[8] + 1);
             return s;
         },
         "another version"},
        {"not a navmesh at all", [](std::string s) { return std::string(s.size(), 'x'); }, "not a navmesh file"},
        {"another level's file under this name", [&](std::string) { return otherFile; }, "made for other geometry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a warning left by an earlier case could satisfy the check below.
        Debug::Clear();
        // Each case spoils the good bytes afresh, so damage does not add up.
        Write(file, c.spoil(good));
        ASSERT_TRUE(nav.Build(building));
        EXPECT_FALSE(nav.lastBuildLoadedFromCache());
        EXPECT_TRUE(Debug::Contains(c.logged)) << "expected a warning saying " << c.logged;
        ExpectTheBuildingsPaths();
        // Byte equality also requires that building the same geometry twice gives the same file.
        EXPECT_EQ(Read(file), good) << "the good file is written again";
    }
}

}  // namespace
}  // namespace qh
