#include <gtest/gtest.h>

#include <string>

#include "content/level/LevelChecker.h"
#include "content/level/LevelParser.h"
#include "content/wiring/Wiring.h"
#include "support/GlobalState.h"

namespace qh {
namespace {

// Two storeys, 70 m wide: a corridor with doors to the room north of it and a stair at its
// east end up to a second corridor. The player starts at the corridor's west end, the loot
// lies at the west end upstairs and the exit in the room; the enemy patrols the corridor.
// The navmesh's tiles are 12.8 m (64 voxels of 0.2 m), so a tile edge runs 51.2 m from the
// west wall: through the doorway of column 26, just short of its east jamb.
std::string CorridorUnderDoor(int doorColumn) {
    std::string doors = std::string(25, '#') + "D#####D###";
    doors[25] = '#';
    doors[static_cast<size_t>(doorColumn - 1)] = 'D';
    const std::string wall(35, '#'), open = "#" + std::string(33, '.') + "#";
    std::string ground = wall + "\n", upper = wall + "\n";
    for (int r = 0; r < 5; ++r) {
        ground += "#" + std::string(27, '.') + "#.....#\n";
        upper += open + "\n";
    }
    ground += doors + "\n#" + std::string(29, '.') + "<<<.#\n" + open + "\n" + open + "\n" + wall + "\n";
    upper += wall + "\n#" + std::string(29, '.') + "~~~.#\n" + open + "\n" + open + "\n" + wall + "\n";
    return "level = 6\n"
           "[[floors]]\ngrid = '''\n" + ground + "'''\n"
           "things = [\n"
           "  { kind = \"player\", cell = [3, 9] },\n"
           "  { kind = \"exit\", cell = [3, 3] },\n"
           "  { kind = \"enemy\", cell = [4, 10] },\n"
           "  { kind = \"waypoint\", cell = [4, 10] },\n"
           "  { kind = \"waypoint\", cell = [29, 10] },\n"
           "]\n"
           "[[floors]]\ngrid = '''\n" + upper + "'''\n"
           "things = [{ kind = \"loot\", cell = [3, 9] }]\n";
}

// A doorway whose last walkable voxels end just before a tile edge leaves one voxel of floor
// on the far side of the edge, a region of its own; the corridor beside it must still join
// across the edge, wherever the door stands.
TEST(TileSeam, ACorridorStaysWholeWhereADoorwayEndsAtATileEdge) {
    test::ResetGameGlobals();
    RegisterAllTypes();
    for (int column : {25, 26, 27}) {
        SCOPED_TRACE("door at column " + std::to_string(column));
        LevelData level;
        LevelError err;
        ASSERT_TRUE(ParseLevel(CorridorUnderDoor(column), "seam.toml", level, err)) << err.ToString();
        const LevelCheckReport report = CheckLevel(level);
        std::string lines;
        for (const LevelVerdict& v : report.verdicts) lines += v.Line() + "\n";
        EXPECT_TRUE(report.ok()) << lines;
        EXPECT_NE(lines.find("ok loot"), std::string::npos);
        EXPECT_NE(lines.find("ok waypoints"), std::string::npos);
    }
}

}  // namespace
}  // namespace qh
