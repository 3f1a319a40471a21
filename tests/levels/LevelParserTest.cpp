/*
 * Tests the level parser on the shipped level, on small levels built from strings and on files on
 * disk. Most cases are BadCase rows, fed to one parameterised test that checks the file, line and
 * message of the error. Helpers such as Level, SecondThing and Floors put the text together with a
 * known number of lines, and the expected line numbers are counted from that layout. Adding or
 * removing a line in a helper therefore shifts the numbers in every case that uses it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/level/LevelParser.h"
#include "AssetDir.h"

namespace qh {
namespace {

const std::string kLevelDir = std::string(QH_ASSET_DIR) + "/levels";

TEST(LevelParser, ShippedLevelOneHasTwoFloorsItsThingsAndItsTexts) {
    LevelData level;
    LevelError err;
    ASSERT_TRUE(LoadLevelFile(kLevelDir + "/1.toml", "levels/1.toml", level, err)) << err.ToString();

    EXPECT_EQ(level.number, 1);
    EXPECT_EQ(level.floors.size(), 2u);
    EXPECT_EQ(level.width, 20);
    EXPECT_EQ(level.depth, 14);
    const LevelThing* player = level.Find(ThingKind::Player);
    ASSERT_NE(player, nullptr);
    // Column 3, row 8 from the top of a 14-row grid of 2 m cells.
    EXPECT_FLOAT_EQ(player->position.x, 5.0f);
    // Rows count from the top while z grows from the bottom row up: (14 - 8) * 2 + 1 = 13. Columns
    // run along x: (3 - 1) * 2 + 1 = 5.
    EXPECT_FLOAT_EQ(player->position.z, 13.0f);
    EXPECT_FLOAT_EQ(player->yaw, 90.0f);
    EXPECT_GE(level.All(ThingKind::Waypoint).size(), 6u);
    EXPECT_EQ(level.All(ThingKind::Padlock).size(), 1u);
    EXPECT_EQ(level.All(ThingKind::Key).size(), 1u);
    EXPECT_GE(level.All(ThingKind::Bottle).size() + level.All(ThingKind::Box).size(), 4u);
    EXPECT_FALSE(level.All(ThingKind::Food).empty());

    // Every language must have some text for the task, and the check after the loop makes sure
    // that language 1 isn't just a repeat of language 0.
    for (int lang = 0; lang < kLanguageCount; ++lang)
        EXPECT_FALSE(level.Text("task", lang).empty()) << "language " << lang;
    EXPECT_NE(level.Text("task", 1), level.Text("task", 0));
}

// A small valid level; each bad case below changes one part of it.
std::string Level(const std::string& top = "level = 3\n",
                  const std::string& floors =
                      "[[floors]]\n"
                      "grid = '''\n"
                      "#####\n"
                      "#...#\n"
                      "#####\n"
                      "'''\n",
                  const std::string& things = "things = [\n  { kind = \"player\", cell = [2, 2] },\n]\n") {
    return top + floors + things;
}

TEST(LevelParser, SmallLevelParsesWithDefaultsAndRowsFromTheTop) {
    LevelData level;
    LevelError err;
    ASSERT_TRUE(ParseLevel(Level(), "levels/3.toml", level, err)) << err.ToString();
    EXPECT_EQ(level.number, 3);
    // The text sets neither size, so these are the defaults: 2 m cells and 3 m storeys.
    EXPECT_FLOAT_EQ(level.cellSize, 2.0f);
    EXPECT_FLOAT_EQ(level.floorHeight, 3.0f);
    EXPECT_EQ(level.At(0, 0, 0), Cell::Wall);
    EXPECT_EQ(level.At(0, 1, 1), Cell::WoodFloor);
    // Column 9, row 9 lies outside the 5 by 3 grid. At answers Void there, so callers may ask
    // about neighbours past the edge.
    EXPECT_EQ(level.At(0, 9, 9), Cell::Void);
    // The text gives no name; the kind supplies it.
    EXPECT_EQ(level.Find(ThingKind::Player)->name, "Player");
}

struct BadCase {
    const char* what;
    std::string text;
    // Counted from 1. A 0 stands for a problem that belongs to the file as a whole, such as a
    // missing player, and then no line number is printed.
    int line;
    std::string message;  // a fragment of the message
};

const std::string kTwoFloors =
    "[[floors]]\n"
    "grid = '''\n"
    "#####\n"
    "#...#\n"
    "#####\n"
    "'''\n"
    "[[floors]]\n"
    "grid = '''\n"
    "#####\n"
    "#.Q.#\n"
    "#####\n"
    "'''\n";

class LevelParserErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(LevelParserErrors, NameFileLineAndProblem) {
    const BadCase& c = GetParam();
    LevelData level;
    LevelError err;
    // Stops here if the text parses after all, since the error's fields would then mean nothing.
    ASSERT_FALSE(ParseLevel(c.text, "levels/9.toml", level, err)) << c.what;
    // The name passed to ParseLevel is just a label for messages; the text comes from memory and
    // no such file is opened.
    EXPECT_EQ(err.file, "levels/9.toml");
    EXPECT_EQ(err.line, c.line) << err.ToString();
    EXPECT_NE(err.message.find(c.message), std::string::npos) << err.ToString();
    // With a line the prefix is "levels/9.toml:11: ", without one "levels/9.toml: ".
    const std::string prefix = c.line > 0 ? "levels/9.toml:" + std::to_string(c.line) + ": " : "levels/9.toml: ";
    EXPECT_EQ(err.ToString(), prefix + err.message);
}

INSTANTIATE_TEST_SUITE_P(
    Snippets, LevelParserErrors,
    ::testing::Values(
        BadCase{"toml syntax", "level = 3\ncell = = 2\n", 2, ""},
        BadCase{"unknown top key", Level("level = 3\ncolour = 1\n"), 2, "unknown key 'colour'"},
        BadCase{"no level number", Level("cell = 2.0\n"), 0, "missing level number"},
        BadCase{"level out of range", Level("level = 16\n"), 1, "level must be 1 to 15"},
        BadCase{"cell size", Level("level = 3\ncell = 0.5\n"), 2, "cell must be 1.5 to 6 metres"},
        BadCase{"unknown cell", Level("level = 3\n", kTwoFloors), 11, "unknown cell 'Q' in floor 2 row 2"},
        BadCase{"ragged grid", Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#...#\n####\n'''\n"), 6,
                "floor 1 row 3 is 4 cells wide; row 1 is 5"},
        BadCase{"ragged rows as a list",
                Level("level = 3\n", "[[floors]]\ngrid = [\n  \"###\",\n  \"#.#\",\n  \"#.\",\n]\n"), 6,
                "floor 1 row 3 is 2 cells wide"},
        BadCase{"first row on the quotes' line", Level("level = 3\n", "[[floors]]\ngrid = '''#####\n#.X.#\n#####'''\n"),
                4, "unknown cell 'X' in floor 1 row 2"},
        BadCase{"floors of different sizes",
                Level("level = 3\n",
                      "[[floors]]\ngrid = '''\n###\n#.#\n###\n'''\n[[floors]]\ngrid = '''\n####\n#..#\n####\n'''\n"),
                9, "floor 2 is 4x3 cells; floor 1 is 3x3"},
        BadCase{"unknown key in a floor",
                Level("level = 3\n", "[[floors]]\nheight = 3\ngrid = '''\n###\n#.#\n###\n'''\n"), 3,
                "unknown key 'height' in floor 1"},
        BadCase{"no floors", "level = 3\ntexts = {}\n", 0, "no floors"},
        BadCase{"level key under a floor", Level() + "cell = 2.5\n", 11,
                "'cell' belongs at the top of the file, before the first [[floors]]"}));

// Cases about placed things, against the small level's 5x3 grid.
INSTANTIATE_TEST_SUITE_P(
    Things, LevelParserErrors,
    ::testing::Values(
        BadCase{"missing player start", "level = 3\n[[floors]]\ngrid = '''\n###\n#.#\n###\n'''\nthings = []\n", 0,
                "missing player start"},
        BadCase{"two players",
                Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#...#\n#####\n'''\n",
                      "things = [\n{ kind = \"player\", cell = [2, 2] },\n{ kind = \"player\", cell = [3, 2] },\n]\n"),
                10, "a second player; the first is on line 9"},
        BadCase{"unknown kind",
                Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#...#\n#####\n'''\n",
                      "things = [\n{ kind = \"player\", cell = [2, 2] },\n{ kind = \"dragon\", cell = [3, 2] },\n]\n"),
                10, "unknown kind 'dragon'"},
        BadCase{"unknown key in a thing",
                Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#...#\n#####\n'''\n",
                      "things = [\n{ kind = \"player\", cell = [2, 2], colour = \"red\" },\n]\n"),
                9, "unknown key 'colour' in a thing"},
        BadCase{"cell outside the grid",
                Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#...#\n#####\n'''\n",
                      "things = [\n{ kind = \"player\", cell = [2, 2] },\n{ kind = \"box\", cell = [6, 2] },\n]\n"),
                10, "cell [6, 2] is outside the grid (5 columns x 3 rows)"},
        BadCase{"pos outside the grid",
                Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#...#\n#####\n'''\n",
                      "things = [\n{ kind = \"player\", pos = [3.0, -0.5] },\n]\n"),
                9, "pos [3, -0.5] is outside the grid"},
        BadCase{"a thing names no floor: it stands on the one that lists it",
                Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#...#\n#####\n'''\n",
                      "things = [\n{ kind = \"player\", floor = 2, cell = [2, 2] },\n]\n"),
                9, "unknown key 'floor' in a thing"},
        BadCase{"thing in a wall",
                Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#...#\n#####\n'''\n",
                      "things = [\n{ kind = \"player\", cell = [1, 2] },\n]\n"),
                9, "player at floor 1 row 2 column 1 is not on open floor"},
        BadCase{"padlock off a door",
                Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#...#\n#####\n'''\n",
                      "things = [\n{ kind = \"player\", cell = [2, 2] },\n{ kind = \"padlock\", cell = [3, 2] },\n]\n"),
                10, "padlock must hang on a door"},
        BadCase{"cell and pos together",
                Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#...#\n#####\n'''\n",
                      "things = [\n{ kind = \"player\", cell = [2, 2], pos = [3.0, 3.0] },\n]\n"),
                9, "both a cell and a pos"},
        BadCase{"name on a kind with a fixed name",
                Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#...#\n#####\n'''\n",
                      "things = [\n{ kind = \"player\", cell = [2, 2] },\n{ kind = \"key\", cell = [3, 2], name = "
                      "\"Spoon\" },\n]\n"),
                10, "a key keeps its own name"}));

// The second thing of a one-room level, on line 10.
std::string SecondThing(const std::string& thing) {
    return Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#...#\n#####\n'''\n",
                 "things = [\n{ kind = \"player\", cell = [2, 2] },\n" + thing + ",\n]\n");
}

// The catalogue message is matched up to its list of names, so new props don't break the case.
// Color parts may reach 1 but not pass it, while an intensity of 0 is already refused. The prop
// over nothing needs its own grid, with an empty cell in column 4.
INSTANTIATE_TEST_SUITE_P(
    PropsAndLamps, LevelParserErrors,
    ::testing::Values(
        BadCase{"prop missing from the catalogue",
                SecondThing("{ kind = \"prop\", prop = \"trampoline\", cell = [3, 2] }"), 10,
                "unknown prop 'trampoline' (the catalogue has "},
        BadCase{"prop without its name", SecondThing("{ kind = \"prop\", cell = [3, 2] }"), 10,
                "prop needs prop = \"NAME\""},
        BadCase{"prop name on another kind", SecondThing("{ kind = \"box\", prop = \"desk\", cell = [3, 2] }"), 10,
                "only a thing of kind \"prop\" takes a prop"},
        BadCase{"prop over nothing",
                Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#..~#\n#####\n'''\n",
                      "things = [\n{ kind = \"player\", cell = [2, 2] },\n{ kind = \"prop\", prop = \"desk\", cell = "
                      "[4, 2] },\n]\n"),
                10, "prop at floor 1 row 2 column 4 stands on nothing"},
        BadCase{"lamp colour past white", SecondThing("{ kind = \"light\", cell = [3, 2], color = [1.0, 2.0, 0.5] }"),
                10, "color must be [r, g, b], each 0 to 1"},
        BadCase{"lamp without light", SecondThing("{ kind = \"light\", cell = [3, 2], intensity = 0 }"), 10,
                "intensity must be above 0"},
        BadCase{"flicker on a key", SecondThing("{ kind = \"key\", cell = [3, 2], flicker = true }"), 10,
                "flicker is for lights; a key takes none"}));

// A '^' stair climbs towards the top of the grid. It needs standing room one row below its foot,
// and open floor on the storey above one row past its head: a stair in row 3 arrives at row 2 of
// floor 2. These errors point at the stair's row on the lower floor, even when the obstacle is
// upstairs. For texts, an unknown language is reported on its own line, 13, and missing English on
// the table's header, 11.
INSTANTIATE_TEST_SUITE_P(
    BuildingAndTexts, LevelParserErrors,
    ::testing::Values(BadCase{"door with no wall beside it",
                              Level("level = 3\n",
                                    "[[floors]]\ngrid = '''\n#######\n#.....#\n#..D..#\n#.....#\n#######\n'''\n"),
                              6, "door at floor 1 row 3 column 4 has no wall beside it"},
                      BadCase{"stair on the top floor",
                              Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#.^.#\n#...#\n#####\n'''\n"), 5,
                              "is on the top floor and leads nowhere"},
                      BadCase{"stair into a wall above",
                              Level("level = 3\n",
                                    "[[floors]]\ngrid = '''\n#####\n#...#\n#.^.#\n#...#\n#####\n'''\n"
                                    "[[floors]]\ngrid = '''\n#####\n#...#\n#.#.#\n#...#\n#####\n'''\n"),
                              6, "runs into '#' on floor 2"},
                      BadCase{"stair with nowhere to arrive",
                              Level("level = 3\n",
                                    "[[floors]]\ngrid = '''\n#####\n#...#\n#.^.#\n#...#\n#####\n'''\n"
                                    "[[floors]]\ngrid = '''\n#####\n#.#.#\n#.~.#\n#...#\n#####\n'''\n"),
                              6, "needs open floor to arrive on at floor 2 row 2 column 3"},
                      BadCase{"stair starting at a wall",
                              Level("level = 3\n",
                                    "[[floors]]\ngrid = '''\n#####\n#...#\n#.^.#\n#####\n'''\n"
                                    "[[floors]]\ngrid = '''\n#####\n#...#\n#.~.#\n#####\n'''\n"),
                              6, "starts from a wall or nothing"},
                      BadCase{"unknown language", Level() + "[texts.task]\nen = \"Go\"\nxx = \"?\"\n", 13,
                              "unknown language 'xx' in text 'task'"},
                      BadCase{"text without English", Level() + "[texts.task]\nru = \"Иди\"\n", 11,
                              "text 'task' has no English (en) text"}));

std::string Floors(int count, int width, int depth) {
    std::string row(static_cast<size_t>(width), '.');
    std::string floors;
    for (int f = 0; f < count; ++f) {
        floors += "[[floors]]\ngrid = '''\n";
        for (int r = 0; r < depth; ++r) floors += row + "\n";
        floors += "'''\n";
    }
    return floors;
}

std::string ManyThings(int count) {
    std::string things = "things = [\n  { kind = \"player\", cell = [2, 2] },\n";
    for (int i = 1; i < count; ++i) things += "  { kind = \"bottle\", cell = [3, 2] },\n";
    return things + "]\n";
}

// The small level with its player placed by `fields`; the player is on line 9.
std::string PlayerAt(const std::string& fields) {
    // Column 4294967299 cut to 32 bits would be 3, an open cell of this grid, so a wrapped number
    // would give a valid level and no error. The range has to be checked before the number is
    // narrowed.
    return Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#...#\n#####\n'''\n",
                 "things = [\n  { kind = \"player\", " + fields + " },\n]\n");
}

// Numbers and sizes the game cannot represent: each is refused with its line, never wrapped,
// never passed on as NaN or infinity.
INSTANTIATE_TEST_SUITE_P(
    Unrepresentable, LevelParserErrors,
    ::testing::Values(
        BadCase{"level past 32 bits", Level("level = 4294967297\n"), 1, "level must be 1 to 15, not 4294967297"},
        BadCase{"NaN floor height", Level("level = 1\nfloor_height = nan\n"), 2,
                "floor_height must be a finite number"},
        BadCase{"infinite cell", Level("level = 1\ncell = inf\n"), 2, "cell must be a finite number"},
        BadCase{"cell column past 32 bits", PlayerAt("cell = [4294967299, 2]"), 9,
                "cell [4294967299, 2] is outside the grid"},
        BadCase{"negative cell", PlayerAt("cell = [-4294967295, 2]"), 9, "cell [-4294967295, 2] is outside the grid"},
        BadCase{"infinite yaw", PlayerAt("cell = [2, 2], yaw = inf"), 9, "yaw must be a finite number"},
        BadCase{"NaN yaw", PlayerAt("cell = [2, 2], yaw = nan"), 9, "yaw must be a finite number"},
        BadCase{"yaw beyond a float", PlayerAt("cell = [2, 2], yaw = 1e300"), 9, "yaw must be -360 to 360 degrees"},
        BadCase{"infinite height", PlayerAt("cell = [2, 2], height = inf"), 9, "height must be a finite number"},
        BadCase{"height above the storey", PlayerAt("cell = [2, 2], height = 1e9"), 9,
                "height must be 0 to 3 metres (the storey)"},
        BadCase{"NaN pos", PlayerAt("pos = [nan, 1.0]"), 9, "pos must be a finite number"},
        BadCase{"too many floors", "level = 3\n" + Floors(9, 5, 3), 50, "more than 8 floors"},
        BadCase{"too wide", "level = 3\n" + Floors(1, 129, 3), 4, "floor 1 is more than 128 cells wide"},
        BadCase{"too many rows", "level = 3\n" + Floors(1, 5, 129), 132, "floor 1 has more than 128 rows"},
        BadCase{"too many cells", "level = 3\n" + Floors(8, 128, 33), 255, "more than 32768 cells in all"},
        BadCase{"too many things",
                Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#...#\n#####\n'''\n", ManyThings(513)), 521,
                "more than 512 things"},
        BadCase{"file too large", "level = 3\n# " + std::string(1u << 20, 'x') + "\n", 0,
                "larger than 1048576 bytes"}));

TEST(LevelParser, UnreadableFileNamesItself) {
    LevelData level;
    LevelError err;
    const std::string missing = testing::TempDir() + "/no-such-level.toml";
    EXPECT_FALSE(LoadLevelFile(missing, level, err));
    // The whole text is compared: without a line to blame, the message follows the path directly.
    EXPECT_EQ(err.ToString(), missing + ": cannot be read");
    EXPECT_FALSE(LoadLevelFile(testing::TempDir(), level, err)) << "a directory is not a level";
}

TEST(LevelParser, AFifoOrADeviceIsRefusedAtOnceInsteadOfBlocking) {
    const std::string fifo = testing::TempDir() + "/level-fifo.toml";
    // mkfifo fails if the path already exists, so anything left there by an interrupted run is
    // removed first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading waits until someone writes to it, and /dev/zero never ends. The
    // kind of file must therefore be checked before the contents are read, or this test would hang
    // instead of failing.
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        LevelData level;
        LevelError err;
        EXPECT_FALSE(LoadLevelFile(path, level, err));
        EXPECT_EQ(err.ToString(), path + ": cannot be read: is not a regular file");
    }
    std::filesystem::remove(fifo);
}

TEST(LevelParser, FileErrorsCountLinesOfTheFileOnDisk) {
    const std::string path = testing::TempDir() + "/bad-level.toml";
    {
        // The inner scope closes the stream, so the text is on disk before LoadLevelFile opens the
        // path.
        std::ofstream out(path);
        out << "# a comment\r\n"
            << Level("level = 3\r\n", "[[floors]]\r\ngrid = '''\r\n#####\r\n#.?.#\r\n#####\r\n'''\r\n");
    }
    LevelData level;
    LevelError err;
    EXPECT_FALSE(LoadLevelFile(path, level, err));
    EXPECT_EQ(err.ToString(), path + ":6: unknown cell '?' in floor 1 row 2");
    std::filesystem::remove(path);
}

TEST(LevelParser, ExampleInTheLevelGuideIsAValidLevel) {
    std::ifstream in(std::string(QH_ASSET_DIR) + "/../docs/levels.md");
    ASSERT_TRUE(in);
    std::stringstream all;
    all << in.rdbuf();
    const std::string doc = all.str();
    // Takes the first toml block in the guide. The marker is 8 characters long with its newline,
    // so the example starts 8 past it, and the search for the closing fence starts there too, so
    // as not to find the opening one again.
    const size_t start = doc.find("```toml\n");
    ASSERT_NE(start, std::string::npos);
    const size_t end = doc.find("```", start + 8);
    LevelData level;
    LevelError err;
    ASSERT_TRUE(ParseLevel(doc.substr(start + 8, end - start - 8), "docs/levels.md", level, err)) << err.ToString();
    EXPECT_EQ(level.floors.size(), 2u);
    // Floors count from 0 in the parsed level, so the bed is listed under the example's second
    // floor.
    EXPECT_EQ(level.Find(ThingKind::Bed)->floor, 1);
}

}  // namespace
}  // namespace qh
