#include <gtest/gtest.h>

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
    EXPECT_FLOAT_EQ(player->position.z, 13.0f);
    EXPECT_FLOAT_EQ(player->yaw, 90.0f);
    EXPECT_GE(level.All(ThingKind::Waypoint).size(), 6u);
    EXPECT_EQ(level.All(ThingKind::Padlock).size(), 1u);
    EXPECT_EQ(level.All(ThingKind::Key).size(), 1u);
    EXPECT_GE(level.All(ThingKind::Bottle).size() + level.All(ThingKind::Box).size(), 4u);
    EXPECT_FALSE(level.All(ThingKind::Food).empty());

    for (int lang = 0; lang < kLanguageCount; ++lang)
        EXPECT_FALSE(level.Text("task", lang).empty()) << "language " << lang;
    EXPECT_NE(level.Text("task", 1), level.Text("task", 0));
}

// A small valid level; each bad case below changes one part of it.
std::string Level(const std::string& top = "level = 3\n", const std::string& floors =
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
    EXPECT_FLOAT_EQ(level.cellSize, 2.0f);
    EXPECT_FLOAT_EQ(level.floorHeight, 3.0f);
    EXPECT_EQ(level.At(0, 0, 0), Cell::Wall);
    EXPECT_EQ(level.At(0, 1, 1), Cell::WoodFloor);
    EXPECT_EQ(level.At(0, 9, 9), Cell::Void);
    EXPECT_EQ(level.Find(ThingKind::Player)->name, "Player");
}

struct BadCase {
    const char* what;
    std::string text;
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
    ASSERT_FALSE(ParseLevel(c.text, "levels/9.toml", level, err)) << c.what;
    EXPECT_EQ(err.file, "levels/9.toml");
    EXPECT_EQ(err.line, c.line) << err.ToString();
    EXPECT_NE(err.message.find(c.message), std::string::npos) << err.ToString();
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
        BadCase{"ragged rows as a list", Level("level = 3\n", "[[floors]]\ngrid = [\n  \"###\",\n  \"#.#\",\n  \"#.\",\n]\n"),
                6, "floor 1 row 3 is 2 cells wide"},
        BadCase{"first row on the quotes' line",
                Level("level = 3\n", "[[floors]]\ngrid = '''#####\n#.X.#\n#####'''\n"), 4, "unknown cell 'X' in floor 1 row 2"},
        BadCase{"floors of different sizes",
                Level("level = 3\n", "[[floors]]\ngrid = '''\n###\n#.#\n###\n'''\n[[floors]]\ngrid = '''\n####\n#..#\n####\n'''\n"),
                9, "floor 2 is 4x3 cells; floor 1 is 3x3"},
        BadCase{"unknown key in a floor", Level("level = 3\n", "[[floors]]\nheight = 3\ngrid = '''\n###\n#.#\n###\n'''\n"), 3,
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
        BadCase{"unknown kind", Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#...#\n#####\n'''\n",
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
                      "things = [\n{ kind = \"player\", cell = [2, 2] },\n{ kind = \"key\", cell = [3, 2], name = \"Spoon\" },\n]\n"),
                10, "a key keeps its own name"}));

INSTANTIATE_TEST_SUITE_P(
    BuildingAndTexts, LevelParserErrors,
    ::testing::Values(
        BadCase{"door with no wall beside it",
                Level("level = 3\n", "[[floors]]\ngrid = '''\n#######\n#.....#\n#..D..#\n#.....#\n#######\n'''\n"), 6,
                "door at floor 1 row 3 column 4 has no wall beside it"},
        BadCase{"stair on the top floor", Level("level = 3\n", "[[floors]]\ngrid = '''\n#####\n#.^.#\n#...#\n#####\n'''\n"), 5,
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
        BadCase{"unknown language", Level() + "[texts.task]\nen = \"Go\"\nxx = \"?\"\n", 13, "unknown language 'xx' in text 'task'"},
        BadCase{"text without English", Level() + "[texts.task]\nru = \"Иди\"\n", 11, "text 'task' has no English (en) text"}));

TEST(LevelParser, UnreadableFileNamesItself) {
    LevelData level;
    LevelError err;
    const std::string missing = testing::TempDir() + "/no-such-level.toml";
    EXPECT_FALSE(LoadLevelFile(missing, level, err));
    EXPECT_EQ(err.ToString(), missing + ": cannot be read");
    EXPECT_FALSE(LoadLevelFile(testing::TempDir(), level, err)) << "a directory is not a level";
}

TEST(LevelParser, FileErrorsCountLinesOfTheFileOnDisk) {
    const std::string path = testing::TempDir() + "/bad-level.toml";
    {
        std::ofstream out(path);
        out << "# a comment\r\n" << Level("level = 3\r\n", "[[floors]]\r\ngrid = '''\r\n#####\r\n#.?.#\r\n#####\r\n'''\r\n");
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
    const size_t start = doc.find("```toml\n");
    ASSERT_NE(start, std::string::npos);
    const size_t end = doc.find("```", start + 8);
    LevelData level;
    LevelError err;
    ASSERT_TRUE(ParseLevel(doc.substr(start + 8, end - start - 8), "docs/levels.md", level, err)) << err.ToString();
    EXPECT_EQ(level.floors.size(), 2u);
    EXPECT_EQ(level.Find(ThingKind::Bed)->floor, 1);
}

}  // namespace
}  // namespace qh
