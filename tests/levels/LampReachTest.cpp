/*
 * Checks that lamp light is stopped by walls and slabs but passes doorways, windows and
 * stairwells, at two depths. The first test parses small grids and asks LampReach directly about
 * single cells. The second builds a world from level text, runs one frame and reads from the
 * render queue which lights each chair was given. Both get their level from Parse, which fails the
 * test if the text is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/level/LampReach.h"
#include "content/level/LevelBuilder.h"
#include "content/level/LevelParser.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderService.h"
#include "platform/scene/World.h"
#include "support/GlobalState.h"

namespace qh {
namespace {

LevelData Parse(const std::vector<std::string>& grids, const std::string& things) {
    std::string text = "level = 2\n";
    for (size_t i = 0; i < grids.size(); ++i) {
        text += "[[floors]]\ngrid = '''\n" + grids[i] + "'''\n";
        text += "things = [" + std::string(i == 0 ? "{ kind = \"player\", cell = [2, 2] }" : "") + "]\n";
    }
    // The first list found is that of the lowest floor, and 10 is the length of "things = [", so
    // the extra things land just inside its bracket, ahead of the player. They all stand on that
    // floor, whatever grids follow.
    if (!things.empty()) text.insert(text.find("things = [") + 10, things + ", ");
    LevelData level;
    LevelError err;
    EXPECT_TRUE(ParseLevel(text, "reach.toml", level, err)) << err.ToString();
    return level;
}

struct ReachCase {
    const char* what;
    std::vector<std::string> grids;
    // Floors and columns count from 0 here, while cells in level text count from 1.
    int lampCol, targetFloor, targetCol;
    bool lit;
};

// A lamp under the ceiling of row 1 with 8 m of range, and whether it reaches a cell of that row.
TEST(LampReach, LightStopsAtWallsAndSlabsAndPassesOpenings) {
    const std::string ring = "#############\n", plain = "#...........#\n";
    // Cells are 2 m wide, so a lamp in column 1 hangs at x = 3. Column 4 begins at x = 8, 5 m off,
    // so it is the wall that darkens it; column 6 begins at x = 12, 9 m off, past the range with
    // nothing in between.
    const ReachCase cases[] = {
        {"a solid wall", {ring + "#..#........#\n" + ring}, 1, 0, 4, false},
        {"the lamp's side of that wall", {ring + "#..#........#\n" + ring}, 1, 0, 3, true},
        {"an open doorway", {ring + "#..D........#\n" + ring}, 1, 0, 4, true},
        {"a window", {ring + "#..W........#\n" + ring}, 1, 0, 4, true},
        {"beyond the range along open floor", {ring + plain + ring}, 1, 0, 6, false},
        {"the storey above, through a slab", {ring + plain + ring, ring + plain + ring}, 2, 1, 2, false},
        {"the storey above, up a stairwell", {ring + "#.>>........#\n" + ring, ring + "#.~~........#\n" + ring}, 1, 1, 4, true},
        {"the storey below, down a stairwell", {ring + "#.>>........#\n" + ring, ring + "#.~~........#\n" + ring}, 5, 0, 1, true},
    };
    for (const ReachCase& c : cases) {
        const LevelData level = Parse(c.grids, "");
        // The label picks the lamp's floor, so this text and the one in the table must change
        // together.
        const int lampFloor = c.what == std::string("the storey below, down a stairwell") ? 1 : 0;
        Vec3 at = level.CellCenter(lampFloor, c.lampCol, 1);
        at.y += 2.4f;
        const std::vector<LightSpot> lamps{{lampFloor, at, 8.0f}};
        const LampReach reach(level, lamps);
        EXPECT_EQ(reach.Reaches(0, c.targetFloor, c.targetCol, 1), c.lit) << c.what;
    }
}

GameObject* OverheadEye(World& world, Vec3, float) {
    GameObject* player = world.CreateObject("Player");
    player->tag = "Player";
    GameObject* eye = world.CreateObject("MainCamera", player);
    eye->tag = "MainCamera";
    // The middle of a 9 by 7 grid of 2 m cells, 18 by 14 m. The pitch of 90 degrees turns the eye
    // straight down, and both arguments from the builder are ignored.
    eye->transform().SetPosition({9.0f, 40.0f, 7.0f});
    eye->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    eye->AddComponent<Camera>();
    return player;
}

// Room A (north-west) has a doorway south into the corridor; room B beside it is shut off
// by a wall. A strong lamp hangs in A. Seen from above, it lights the chair in the corridor
// outside the doorway but not the one in B, which its range reaches too.
TEST(LampReach, ALampLightsThroughADoorwayButNotThroughAWall) {
    test::ResetGameGlobals();
    const LevelData level = Parse({"#########\n#...#...#\n#...#...#\n#...#...#\n###D#####\n#.......#\n#########\n"},
                                  "{ kind = \"light\", cell = [3, 3], range = 10 }, "
                                  "{ kind = \"prop\", prop = \"chair\", cell = [6, 3] }, "
                                  "{ kind = \"prop\", prop = \"chair\", cell = [4, 6] }");
    const std::string dir = testing::TempDir() + "/lamp-reach";
    SettingsStore* store = nullptr;
    std::unique_ptr<World> made = test::MakeHeadlessGameWorld(dir, store);
    World& world = *made;
    auto* renderer = world.GetService<NullRenderService>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(BuildLevel(world, level, &OverheadEye));
    world.Frame(1.0f / 60.0f);

    const Light* lampA = nullptr;
    // The range of 10 written in the level text is what singles out the placed lamp among the
    // world's lights.
    for (const Light* l : world.FindComponents<Light>())
        if (l->range == 10.0f) lampA = l;
    ASSERT_NE(lampA, nullptr) << "the lamp placed in room A";

    const CameraPass& pass = renderer->queue().pass(0);
    const auto litByA = [&](int col, int row) {
        bool seen = false, lit = false;
        for (const DrawItem& item : pass.opaque) {
            // The drawn mesh may sit on a child, so climb to the root, whose name and cell
            // identify the prop.
            const Transform* t = &item.renderer->gameObject().transform();
            while (t->parent()) t = t->parent();
            int c, r;
            level.CellOf(t->position(), c, r);
            if (t->gameObject().name != "Prop" || c != col || r != row) continue;
            // Without this a chair that was not drawn at all would pass as unlit.
            seen = true;
            // The item's lights are indexes into the pass's list, and the first lightCount of them
            // count.
            for (int i = 0; i < item.lightCount; ++i)
                lit |= pass.lights[item.lights[static_cast<size_t>(i)]].source == lampA;
        }
        EXPECT_TRUE(seen) << "the chair at " << col << ", " << row << " is drawn";
        return lit;
    };
    // The chair's half a metre across: its sphere of bounds lies within the lamp's range.
    ASSERT_LT(glm::distance(lampA->transform().position(), level.CellCenter(0, 5, 2)), lampA->range + 0.5f);
    EXPECT_FALSE(litByA(5, 2)) << "the chair in room B";
    EXPECT_TRUE(litByA(3, 5)) << "the chair in the corridor";
    // The world has to go before the globals are reset; left to the end of the scope it would be
    // destroyed after them. The references and pointers into it dangle from here on.
    made.reset();
    test::ResetGameGlobals();
}

}  // namespace
}  // namespace qh
