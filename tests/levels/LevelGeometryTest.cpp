#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/level/LevelGeometry.h"
#include "content/level/LevelParser.h"
#include "AssetDir.h"

namespace qh {
namespace {

LevelData Parse(const std::string& floors, const std::string& things = "{ kind = \"player\", cell = [2, 2] }") {
    LevelData level;
    LevelError err;
    const std::string text = "level = 2\n" + floors + "things = [" + things + "]\n";
    EXPECT_TRUE(ParseLevel(text, "fixture.toml", level, err)) << err.ToString();
    return level;
}

std::string Floor(const std::string& grid) { return "[[floors]]\ngrid = '''\n" + grid + "'''\n"; }

bool Inside(const GeoBox& b, Vec3 p) {
    const Vec3 d = glm::abs(p - b.center);
    return d.x < b.size.x / 2 && d.y < b.size.y / 2 && d.z < b.size.z / 2;
}

const GeoBox* BoxAt(const LevelGeometry& g, Vec3 p, bool countStairs = true) {
    for (const GeoBox& b : g.boxes)
        if (Inside(b, p) && (countStairs || b.surface != Surface::Stair)) return &b;
    return nullptr;
}

std::vector<GeoBox> Of(const LevelGeometry& g, Surface s) {
    std::vector<GeoBox> out;
    std::copy_if(g.boxes.begin(), g.boxes.end(), std::back_inserter(out),
                 [s](const GeoBox& b) { return b.surface == s; });
    return out;
}

// Two rooms side by side, joined by a door in the wall between them.
//   #######
//   #..#..#
//   #..D..#
//   #..#..#
//   #######
const std::string kTwoRooms = Floor("#######\n#..#..#\n#..D..#\n#..#..#\n#######\n");

TEST(LevelGeometry, DoorLeavesAnOpeningUnderItsLintel) {
    LevelData level = Parse(kTwoRooms);
    LevelGeometry g = BuildLevelGeometry(level);

    ASSERT_EQ(g.doors.size(), 1u);
    const DoorSlot& door = g.doors[0];
    EXPECT_FALSE(door.alongX) << "the wall between the rooms runs along z";
    const Vec3 c = door.base;  // (7, 0, 5)
    EXPECT_FLOAT_EQ(c.x, 7.0f);
    EXPECT_FLOAT_EQ(c.z, 5.0f);

    // Walkable through the opening at any height a body needs.
    for (float y : {0.1f, 1.0f, 2.0f}) EXPECT_EQ(BoxAt(g, c + Vec3{0, y, 0}), nullptr) << "blocked at height " << y;
    // Beside the opening is wall, above it the lintel.
    const float jamb = BuildingMetrics::doorWidth / 2 + 0.2f;
    ASSERT_NE(BoxAt(g, c + Vec3{0, 1.0f, jamb}), nullptr);
    EXPECT_EQ(BoxAt(g, c + Vec3{0, 1.0f, jamb})->surface, Surface::Wall);
    ASSERT_NE(BoxAt(g, c + Vec3{0, 2.5f, 0}), nullptr);
    EXPECT_EQ(BoxAt(g, c + Vec3{0, 2.5f, 0})->surface, Surface::Wall);
    // Both rooms are open inside.
    EXPECT_EQ(BoxAt(g, level.CellCenter(0, 1, 2) + Vec3{0, 1, 0}), nullptr);
    EXPECT_EQ(BoxAt(g, level.CellCenter(0, 5, 2) + Vec3{0, 1, 0}), nullptr);
}

TEST(LevelGeometry, WallCellsMergeIntoLongBoxesAndSlabsIntoRectangles) {
    LevelGeometry g = BuildLevelGeometry(Parse(kTwoRooms));

    // The outer ring is four boxes, the middle wall two pieces and a lintel.
    const auto walls = Of(g, Surface::Wall);
    EXPECT_EQ(walls.size(), 7u);
    // The top wall spans all seven cells, post to post.
    const GeoBox* top = BoxAt(g, {3.0f, 1.0f, 9.0f});
    ASSERT_NE(top, nullptr);
    EXPECT_NEAR(top->size.x, 12.0f + BuildingMetrics::wallThickness, 1e-4f);
    EXPECT_NEAR(top->size.z, BuildingMetrics::wallThickness, 1e-4f);
    EXPECT_NEAR(top->size.y, CeilingHeight(Parse(kTwoRooms)), 1e-4f);
    // One ground slab and one roof.
    EXPECT_EQ(Of(g, Surface::WoodFloor).size(), 1u);
    EXPECT_EQ(Of(g, Surface::Ceiling).size(), 1u);
    EXPECT_EQ(g.lights.size(), 2u) << "one light per room";
}

TEST(LevelGeometry, TiledFloorAndWindowsKeepTheirOwnSurfaces) {
    LevelData level = Parse(Floor("##W##\n#:::#\n#...#\n#####\n"), "{ kind = \"player\", cell = [2, 3] }");
    LevelGeometry g = BuildLevelGeometry(level);
    const Vec3 window = level.CellCenter(0, 2, 0);
    ASSERT_NE(BoxAt(g, window + Vec3{0, 1.5f, 0}), nullptr);
    EXPECT_EQ(BoxAt(g, window + Vec3{0, 1.5f, 0})->surface, Surface::Glass);
    EXPECT_EQ(BoxAt(g, window + Vec3{0, 0.5f, 0})->surface, Surface::Wall) << "sill";
    EXPECT_EQ(BoxAt(g, window + Vec3{0, 2.5f, 0})->surface, Surface::Wall) << "lintel";
    EXPECT_EQ(BoxAt(g, level.CellCenter(0, 2, 1) + Vec3{0, -0.1f, 0})->surface, Surface::TileFloor);
    EXPECT_EQ(BoxAt(g, level.CellCenter(0, 2, 2) + Vec3{0, -0.1f, 0})->surface, Surface::WoodFloor);

    // A glass thing in the window makes its pane breakable: it leaves the static boxes.
    LevelData breakable = Parse(Floor("##W##\n#:::#\n#...#\n#####\n"),
                                "{ kind = \"player\", cell = [2, 3] }, { kind = \"glass\", cell = [3, 1] }");
    LevelGeometry gb = BuildLevelGeometry(breakable);
    EXPECT_EQ(BoxAt(gb, window + Vec3{0, 1.5f, 0}), nullptr);
    ASSERT_EQ(gb.breakablePanes.size(), 1u);
    EXPECT_NEAR(gb.breakablePanes[0].center.y, 1.5f, 1e-4f);
}

struct StairCase {
    const char* name;
    std::string lower, upper;
    Vec3 rise;  // direction the flight climbs
};

class StairGeometry : public ::testing::TestWithParam<StairCase> {};

TEST_P(StairGeometry, StepsRiseAtMostThirtyCentimetresUpToTheNextFloorThroughAHole) {
    const StairCase& c = GetParam();
    LevelData level = Parse(Floor(c.lower) + Floor(c.upper));
    LevelGeometry g = BuildLevelGeometry(level);
    auto steps = Of(g, Surface::Stair);
    ASSERT_FALSE(steps.empty());
    std::sort(steps.begin(), steps.end(), [&](const GeoBox& a, const GeoBox& b) {
        return glm::dot(a.center, c.rise) < glm::dot(b.center, c.rise);
    });
    float last = 0.0f;
    for (const GeoBox& s : steps) {
        const float top = s.center.y + s.size.y / 2;
        EXPECT_LE(top - last, BuildingMetrics::maxStepRise + 1e-4f);
        EXPECT_GT(top, last);
        last = top;
    }
    EXPECT_NEAR(last, level.floorHeight, 1e-4f) << "the top step is level with the floor above";
    // The flight is one box per step even though it is two cells wide.
    EXPECT_EQ(steps.size(), 10u);
    // Headroom over the flight: no slab of the upper floor above any step.
    for (const GeoBox& s : steps)
        EXPECT_EQ(BoxAt(g, Vec3{s.center.x, level.floorHeight - 0.1f, s.center.z}, false), nullptr);
    // The well open to the top storey has the roof over it, not a hole to the sky.
    for (const GeoBox& s : steps) {
        const GeoBox* roof = BoxAt(g, Vec3{s.center.x, 2 * level.floorHeight - 0.1f, s.center.z});
        ASSERT_NE(roof, nullptr) << "no roof over the step at " << s.center.x << ", " << s.center.z;
        EXPECT_EQ(roof->surface, Surface::Ceiling);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, StairGeometry,
                         ::testing::Values(StairCase{"north",
                                                     "######\n#....#\n#.^^.#\n#.^^.#\n#.^^.#\n#....#\n######\n",
                                                     "######\n#....#\n#.~~.#\n#.~~.#\n#.~~.#\n#....#\n######\n",
                                                     {0, 0, 1}},
                                           StairCase{"south",
                                                     "######\n#....#\n#.vv.#\n#.vv.#\n#.vv.#\n#....#\n######\n",
                                                     "######\n#....#\n#.~~.#\n#.~~.#\n#.~~.#\n#....#\n######\n",
                                                     {0, 0, -1}},
                                           StairCase{"east",
                                                     "#######\n#.....#\n#.>>>.#\n#.>>>.#\n#.....#\n#######\n",
                                                     "#######\n#.....#\n#.....#\n#.....#\n#.....#\n#######\n",
                                                     {1, 0, 0}},
                                           StairCase{"west",
                                                     "#######\n#.....#\n#.<<<.#\n#.<<<.#\n#.....#\n#######\n",
                                                     "#######\n#.....#\n#.~~~.#\n#.~~~.#\n#.....#\n#######\n",
                                                     {-1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelGeometry, FloorVolumesStackWithoutTouching) {
    LevelData level =
        Parse(Floor("#####\n#...#\n#.^.#\n#...#\n#####\n") + Floor("#####\n#...#\n#.~.#\n#...#\n#####\n"));
    LevelGeometry g = BuildLevelGeometry(level);
    ASSERT_EQ(g.floorVolumes.size(), 2u);
    const FloorVolume &a = g.floorVolumes[0], &b = g.floorVolumes[1];
    EXPECT_LT(a.center.y + a.size.y / 2, level.floorHeight);
    EXPECT_GT(b.center.y - b.size.y / 2, level.floorHeight);
    EXPECT_NEAR(a.size.x, 10.0f, 1e-4f);
    // A body standing on floor 2 is above floor 1's volume and inside floor 2's.
    EXPECT_LT(b.center.y - b.size.y / 2, level.floorHeight + 1.0f);
}

// The renderer lights an object by the four lamps nearest its centre. A long hall's floor
// and walls in single boxes would be lit by the middle lamps only and stay dark at the ends.
TEST(LevelGeometry, EachLampOfALongHallIsAmongTheFourNearestOfTheFloorAndWallBesideIt) {
    const std::string wall(45, '#'), hall = "#" + std::string(43, '.') + "#\n";
    const LevelGeometry g = BuildLevelGeometry(Parse(Floor(wall + "\n" + hall + hall + hall + wall + "\n")));
    ASSERT_GE(g.lights.size(), 6u);
    auto amongNearestFour = [&](const GeoBox& box, const LightSpot& lamp) {
        const float own = glm::distance(lamp.position, box.center);
        return std::count_if(g.lights.begin(), g.lights.end(), [&](const LightSpot& other) {
                   return glm::distance(other.position, box.center) < own;
               }) < 4;
    };
    for (const LightSpot& lamp : g.lights) {
        const GeoBox* floor = BoxAt(g, {lamp.position.x, -BuildingMetrics::slabThickness / 2, lamp.position.z});
        const GeoBox* northWall = BoxAt(g, {lamp.position.x, 1.0f, 9.0f});
        ASSERT_NE(floor, nullptr);
        ASSERT_NE(northWall, nullptr);
        EXPECT_TRUE(amongNearestFour(*floor, lamp)) << "floor under the lamp at x " << lamp.position.x;
        EXPECT_TRUE(amongNearestFour(*northWall, lamp)) << "wall beside the lamp at x " << lamp.position.x;
    }
}

TEST(LevelGeometry, ShippedLevelOneStaysSmall) {
    LevelData level;
    LevelError err;
    ASSERT_TRUE(LoadLevelFile(std::string(QH_ASSET_DIR) + "/levels/1.toml", level, err)) << err.ToString();
    LevelGeometry g = BuildLevelGeometry(level);
    // Dozens of boxes, not the hundreds that one box per cell would make.
    EXPECT_LT(g.boxes.size(), 150u);
    EXPECT_EQ(g.doors.size(), 16u);
    EXPECT_EQ(g.breakablePanes.size(), 1u);
    EXPECT_GE(g.lights.size(), 8u);
    EXPECT_EQ(g.floorVolumes.size(), 2u);
}

}  // namespace
}  // namespace qh
