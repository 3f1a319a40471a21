/*
 * Builds navmeshes from box triangles and checks what can be reached on them, which points can be
 * found, and which input is refused. Each test passes geometry straight to the service, without a
 * scene or colliders, then asks for paths or nearby points. One service is built repeatedly within
 * a test, so a later build must fully replace the earlier result.
 */
#include <gtest/gtest.h>

#include <limits>

#include "nav/BoxGeometry.h"
#include "platform/core/Log.h"
#include "platform/nav/NavService.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

using testgeo::AddBox;
using testgeo::AddStair;
using testgeo::Building;

class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::Clear(); }
    World world;
    NavService& nav = *world.AddService(std::make_unique<NavService>(world));
};

// Geometry the navmesh library cannot take is refused before it sees it: no hang, no write
// past the library's buffers, just no mesh and a reason in the log.
TEST_F(NavMeshTest, GeometryBeyondWhatTheLibraryTakesIsRefusedWithAReason) {
    // The tower is 24 * 2.6 = 62.4 m high with rooms of 2 m: small in area, but with very many
    // walkable layers above each other.
    Building tower;
    tower.floors = 24;
    tower.size = 12.0f;
    tower.room = 2.0f;
    tower.floorHeight = 2.6f;
    std::vector<Vec3> nan = Building{}.Triangles();
    // A single bad coordinate among thousands of good ones must be enough to refuse the whole
    // input.
    nan[7].y = std::numeric_limits<float>::quiet_NaN();
    std::vector<Vec3> inf = Building{}.Triangles();
    inf[0].x = -std::numeric_limits<float>::infinity();
    std::vector<Vec3> wide = Building{}.Triangles();
    // The box itself is tiny; its distance from the building is what stretches the bounds.
    AddBox(wide, {1.0e6f, 0.0f, 0.0f}, {1.0e6f + 1.0f, 0.2f, 1.0f});
    struct Case {
        const char* what;
        std::vector<Vec3> triangles;
        const char* logged;
    } cases[] = {
        {"a NaN height", nan, "not finite"},
        {"an infinite corner", inf, "not finite"},
        {"a box a thousand kilometres away", wide, "larger than 2048 m across"},
        {"24 storeys of small rooms", tower.Triangles(), "too many storeys"},
    };
    for (const Case& c : cases) {
        Debug::Clear();
        EXPECT_FALSE(nav.Build(c.triangles)) << c.what;
        EXPECT_TRUE(Debug::Contains(c.logged)) << c.what;
        std::vector<Vec3> corners;
        // After a refused build there must be no mesh that could still answer.
        EXPECT_FALSE(nav.CalculatePath({1, 0, 1}, {3, 0, 3}, corners)) << c.what;
    }
    EXPECT_TRUE(nav.Build(Building{}.Triangles())) << "the service builds again afterwards";
}

TEST_F(NavMeshTest, EveryFloorOfABuildingConnectsThroughItsStairsAndDoorways) {
    const Building b;
    ASSERT_TRUE(nav.Build(b.Triangles()));
    struct Case {
        const char* what;
        Vec3 from, to;
        bool reachable;
    };
    // Floors lie at 0, 3 and 6 and the roof at 9. The stairs alternate between the two sides of
    // the building, so climbing two floors also means crossing one. A stair rises from the top
    // floor as well, but the roof slab has no hole above it.
    const Case cases[] = {
        {"next room through a doorway", {5, 0, 5}, {15, 0, 5}, true},
        {"ground floor to the top floor, two stairs", {35, 0, 35}, {5, 6, 35}, true},
        {"top floor back down to the far corner", {25, 6, 25}, {38, 0, 38}, true},
        {"the roof has no way up", {5, 0, 5}, {20, 9, 20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vec3> corners;
        EXPECT_EQ(nav.CalculatePath(c.from, c.to, corners), c.reachable);
        // A failed search may still leave part of a way in corners, so its contents are checked
        // only for reachable goals.
        if (!c.reachable) continue;
        ASSERT_GE(corners.size(), 2u);
        EXPECT_NEAR(corners.front().y, c.from.y, 0.2f);
        EXPECT_LT(glm::length(corners.back() - c.to), 0.5f);
    }
}

TEST_F(NavMeshTest, StairsConnectWhateverTheirTreadAsLongAsEachStepIsClimbable) {
    struct Case {
        float rise, tread;
        bool connects;
    };
    // The treads range from 0.2 to 0.45 m and should make no difference; only the 0.6 m rise is
    // too high to climb.
    const Case cases[] = {{0.3f, 0.2f, true}, {0.3f, 0.3f, true}, {0.2f, 0.45f, true}, {0.6f, 0.6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rise " << c.rise << " tread " << c.tread);
        std::vector<Vec3> tris;
        const int steps = 6;
        AddBox(tris, {-5, -0.2f, -5}, {5, 0, 0});
        AddStair(tris, -1, 0, 0, steps, c.rise, c.tread, 2);
        // Six steps of 0.3 by 0.2 m end at height 1.8 and z = 1.2. The upper floor starts exactly
        // there, so the stair is the only link between the two floors.
        const float top = c.rise * steps, end = c.tread * steps;
        AddBox(tris, {-5, top - 0.2f, end}, {5, top, end + 5});
        ASSERT_TRUE(nav.Build(tris));
        std::vector<Vec3> corners;
        EXPECT_EQ(nav.CalculatePath({0, 0, -3}, {0, top, end + 3}, corners), c.connects);
    }
}

TEST_F(NavMeshTest, ADoorwayOfOneMetreStaysOpenWhereverTheCellGridFallsAcrossIt) {
    struct Case {
        float width;
        bool passable;
    };
    // The narrow opening guards against the opposite mistake, a mesh so generous that everything
    // is passable.
    const Case cases[] = {{1.0f, true}, {0.5f, false}};
    const float cell = nav.settings().cellSize;
    for (const Case& c : cases) {
        // Moving the opening in quarter cells through one cell covers the ways its edges can fall
        // on the grid; beyond that the pattern repeats.
        for (float shift = 0.0f; shift < cell; shift += cell / 4.0f) {
            SCOPED_TRACE(testing::Message() << c.width << " m opening shifted " << shift << " m");
            std::vector<Vec3> tris;
            AddBox(tris, {-5, -0.2f, -5}, {5, 0, 5});  // the floor sets where the grid starts
            // The walls fill the rest of the floor's width, so the opening is the only way from z
            // = -3 to z = 3. With a width of 1 and no shift it runs from -0.5 to 0.5.
            const float d0 = shift - c.width * 0.5f, d1 = shift + c.width * 0.5f;
            AddBox(tris, {-5, 0, -0.1f}, {d0, 2.5f, 0.1f});
            AddBox(tris, {d1, 0, -0.1f}, {5, 2.5f, 0.1f});
            ASSERT_TRUE(nav.Build(tris));
            std::vector<Vec3> corners;
            EXPECT_EQ(nav.CalculatePath({-3, 0, -3}, {3, 0, 3}, corners), c.passable);
        }
    }
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestWalkablePointWithinReach) {
    std::vector<Vec3> tris;
    AddBox(tris, {-5, -0.2f, -5}, {5, 0, 5});
    AddBox(tris, {-1, 0, -1}, {1, 1.5f, 1});  // a crate, too tall to climb
    ASSERT_TRUE(nav.Build(tris));
    struct Case {
        Vec3 at;
        float maxDistance;
        bool found;
        Vec3 expected;
    };
    // The first two points hang 1 m above the floor, so a reach of 2 finds it and 0.5 does not.
    // The third is 1 m above the crate but 2.5 m above the ground. The last is 15 m beyond the
    // floor's edge with a reach of 5.
    const Case cases[] = {
        {{3, 1, 3}, 2.0f, true, {3, 0, 3}},
        {{3, 1, 3}, 0.5f, false, {}},
        {{0, 2.5f, 0}, 2.0f, true, {0, 1.5f, 0}},  // the crate's top, not the floor under it
        {{20, 0, 0}, 5.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z << " within " << c.maxDistance);
        Vec3 out{-99.0f};
        ASSERT_EQ(nav.SamplePosition(c.at, out, c.maxDistance), c.found);
        if (c.found) {
            // Sideways the result may be off by a third of a metre, but the height must be close
            // to exact.
            EXPECT_NEAR(out.x, c.expected.x, 0.35f);
            EXPECT_NEAR(out.y, c.expected.y, 0.05f) << "on the surface, not a voxel above it";
            EXPECT_NEAR(out.z, c.expected.z, 0.35f);
        }
    }
    std::vector<Vec3> corners;
    EXPECT_FALSE(nav.CalculatePath({3, 0, 3}, {0, 1.5f, 0}, corners)) << "the crate top is an island";
    ASSERT_FALSE(corners.empty()) << "the walkable part of the way is still given";
    // The crate's side is 1 m from its centre, so the partial way must lead right up to it and not
    // stop somewhere earlier.
    EXPECT_LT(glm::length(corners.back() - Vec3(0, 0, 0)), 2.0f);
}

TEST_F(NavMeshTest, GeometryWithNothingWalkableBuildsNoMeshAndAnswersNo) {
    // Both an empty list and real triangles without a usable surface must end the same way: no
    // mesh, a logged reason, and queries that return false.
    const std::vector<std::vector<Vec3>> inputs = {
        {},
        [] {
            std::vector<Vec3> t;
            AddBox(t, {0, 0, 0}, {0.2f, 3, 6});  // a lone wall: its top is narrower than an agent
            return t;
        }(),
    };
    for (const auto& tris : inputs) {
        Debug::Clear();
        EXPECT_FALSE(nav.Build(tris));
        EXPECT_FALSE(nav.hasNavMesh());
        EXPECT_TRUE(Debug::Contains("navmesh")) << "the reason is logged";
        Vec3 out;
        std::vector<Vec3> corners;
        EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, out, 10.0f));
        EXPECT_FALSE(nav.CalculatePath({0, 0, 0}, {1, 0, 1}, corners));
    }
}

}  // namespace
}  // namespace qh
