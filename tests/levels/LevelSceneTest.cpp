/*
 * Loads levels into a world without a window and checks what the scenes contain and how they
 * behave. The shared fixture sets up process-wide registries, real physics and navigation, then
 * attaches the scene manager; tests load a scene through it, step frames by hand and inspect the
 * objects that result. Some tests read the shipped level 1, others write small level files into a
 * temporary directory to reach one feature or one error. Positions follow from a grid of 2 m cells
 * counted from 1, so column 3 is centred at x = (3 - 1) * 2 + 1 = 5.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "content/level/LevelParser.h"
#include "content/level/LevelScenes.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/nav/NavService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/core/Application.h"
#include "platform/render/Light.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "AssetDir.h"

namespace qh {
namespace {

// The level on its own: a body and an eye instead of the full player and its HUD.
GameObject* PlainPlayer(World& world, Vec3 position, float yaw) {
    // The world keeps ownership; the caller gets a plain pointer. The tags set here matter as much
    // as the names, because the tests find both the body and the eye by tag.
    GameObject* player = world.CreateObject("Player");
    player->tag = "Player";
    player->transform().SetPositionAndRotation(position, QuatFromEuler({0.0f, yaw, 0.0f}));
    auto* body = player->AddComponent<CharacterBody>();
    body->radius = 0.35f;
    body->height = 1.8f;
    // With a height of 1.8, a centre at 0.9 makes the body span 0 to 1.8, so the object's origin
    // is at its feet and a player position is a point on the floor.
    body->center = {0.0f, 0.9f, 0.0f};
    body->stepOffset = 0.35f;
    GameObject* eye = world.CreateObject("MainCamera", player);
    eye->tag = "MainCamera";
    eye->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    eye->AddComponent<Camera>();
    return player;
}

// A headless world with the real physics and navigation, the level scenes and a menu.
class LevelScene : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        Debug::Clear();
        ProcessState::ResetAll();
        // The builder is process-wide, not part of the world, so it is set before any scene is
        // loaded and cleared again in TearDown.
        SetLevelPlayerBuilder(&PlainPlayer);
        world.AddService(std::make_unique<PhysicsWorld>());
        // The world owns the service; the pointer kept here is for queries and is valid while the
        // world lives.
        nav = world.AddService(std::make_unique<NavService>(world));
        SceneManager::Register("MainMenu", [](World& w) { w.CreateObject("Menu"); });
        RegisterLevelScenes();
        SceneManager::Attach(world);
    }
    void TearDown() override {
        SetLevelPlayerBuilder(nullptr);
        // A test may have pointed the level directory at its own temporary one. That setting
        // outlives the fixture, so the shipped directory is put back for whichever test runs next
        // in this process.
        SetLevelDirectory(std::string(QH_ASSET_DIR) + "/levels");
        ProcessState::ResetAll();
    }
    // Advances in fixed steps of 1/60 s whatever the real time taken, so 120 frames are two
    // simulated seconds.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60);
    }
    int Count(const std::string& name) const {
        int n = 0;
        // The comparison adds 0 or 1. Objects already marked destroyed can still be in the world's
        // list and are left out.
        for (const auto& o : world.objects()) n += o->name == name && !o->destroyed();
        return n;
    }
    std::string TempDir(const std::string& name) {
        const std::string dir = testing::TempDir() + "/" + name;
        // Files from an earlier run would otherwise survive and could satisfy a test that expects
        // a missing file. Each caller passes its own name, so tests don't wipe one another's
        // directory.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }

    World world;
    NavService* nav = nullptr;
};

// Takes a level that parses correctly and spoils one number at a time, so the refusal must come
// from BuildLevel itself and not from the parser. Both level-wide numbers and numbers of single
// things are covered, the first and the last thing included.
TEST_F(LevelScene, ALevelMadeInCodeWithANumberThatIsNotFiniteBuildsNothing) {
    LevelData shipped;
    LevelError err;
    ASSERT_TRUE(LoadLevelFile(std::string(QH_ASSET_DIR) + "/levels/1.toml", shipped, err)) << err.ToString();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::function<void(LevelData&)> spoil[] = {
        [&](LevelData& l) { l.floorHeight = nan; },
        [&](LevelData& l) { l.cellSize = inf; },
        [&](LevelData& l) { l.things[0].yaw = nan; },
        [&](LevelData& l) { l.things.back().position.y = inf; },
    };
    for (const auto& change : spoil) {
        // A fresh copy each round keeps exactly one bad number in the level; without it, an
        // earlier spoiled field would hide a check that is missing for a later one.
        LevelData level = shipped;
        change(level);
        // Drops the previous round's message, which would otherwise satisfy the log check below.
        Debug::Clear();
        EXPECT_FALSE(BuildLevel(world, level, &PlainPlayer));
        // Refusal has to come before the first object is created: a half-built level would leave
        // objects behind here.
        EXPECT_TRUE(world.objects().empty());
        EXPECT_TRUE(Debug::Contains("is not a finite number; the level is not built"));
    }
}

TEST_F(LevelScene, LevelOneHasTheObjectsTheGameLooksFor) {
    ASSERT_TRUE(SceneManager::LoadNow(world, "1"));
    Run(1);

    // The player stands at the start, facing east.
    GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(player->transform().position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(player->transform().position().z, 13.0f, 1e-3f);
    EXPECT_NEAR(player->transform().forward().x, 1.0f, 1e-3f);
    EXPECT_EQ(Camera::main(world), world.FindWithTag("MainCamera")->GetComponent<Camera>())
        << "the hiding view must not take over the main camera";

    // Doors: hinge and leaf tagged "Door" on the door layer, inside the enemy's trigger.
    const int doorLayer = Layers::NameToLayer("DoorMainLayer");
    ASSERT_GE(doorLayer, 0);
    EXPECT_EQ(Count("DoorLeaf"), 16);
    // The tag finds hinges and leaves alike. Both must be on the door layer, but the checks on
    // name and parent hold for hinges, so leaves are skipped after the first check.
    for (GameObject* hinge : world.FindAllWithTag("Door")) {
        EXPECT_EQ(hinge->layer, doorLayer) << hinge->name;
        if (hinge->name == "DoorLeaf") continue;
        ASSERT_NE(hinge->transform().parent(), nullptr);
        // substr(4) cuts the leading "Door" off the hinge's name; what remains must follow
        // "DoorTrigger" in the parent's name.
        EXPECT_EQ("DoorTrigger" + hinge->name.substr(4), hinge->transform().parent()->gameObject().name)
            << "named by floor, column and row, as its trigger";
        EXPECT_TRUE(hinge->transform().parent()->gameObject().GetComponent<BoxCollider>()->isTrigger);
        GameObject& leaf = hinge->transform().Find("DoorLeaf")->gameObject();
        // A leaf that blocked the navmesh would cut the rooms apart for path finding, although a
        // door can be opened.
        EXPECT_FALSE(leaf.GetComponent<BoxCollider>()->blocksNavMesh);
    }

    // The padlock hangs on a door leaf, on its own layer, held by a kinematic body.
    GameObject* lock = world.FindWithTag("Lock");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->layer, Layers::NameToLayer("LockLayer"));
    EXPECT_EQ(lock->transform().parent()->gameObject().name, "DoorLeaf");
    EXPECT_TRUE(lock->GetComponent<Rigidbody>()->isKinematic);

    // Trigger volumes named as the player's interactions know them.
    for (const char* name : {"Key", "Food", "Bed", "FloorTrigger1", "FloorTrigger2"}) {
        GameObject* o = world.Find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_NE(o->GetComponent<BoxCollider>(), nullptr) << name;
        EXPECT_TRUE(o->GetComponent<BoxCollider>()->isTrigger) << name;
    }
    EXPECT_EQ(Count("Food"), 2);
    GameObject* bed = world.Find("Bed");
    ASSERT_GE(bed->transform().childCount(), 1);
    GameObject& hideView = bed->transform().GetChild(0)->gameObject();
    EXPECT_NE(hideView.GetComponent<Camera>(), nullptr);
    // The view from the bed has a camera of its own but starts inactive, in keeping with the main
    // camera check above.
    EXPECT_FALSE(hideView.activeSelf());

    GameObject* glass = world.Find("Glass");
    ASSERT_NE(glass, nullptr);
    ASSERT_EQ(glass->transform().childCount(), 2);
    EXPECT_TRUE(glass->transform().GetChild(0)->gameObject().activeSelf());
    // Of the two children, the first starts shown and the second hidden.
    EXPECT_FALSE(glass->transform().GetChild(1)->gameObject().activeSelf());

    const auto picks = world.FindAllWithTag("Pick");
    EXPECT_EQ(picks.size(), 7u);
    for (GameObject* p : picks) EXPECT_NE(p->GetComponent<Rigidbody>(), nullptr) << p->name;

    GameObject* waypoints = world.Find("Waypoints");
    ASSERT_NE(waypoints, nullptr);
    EXPECT_EQ(waypoints->transform().childCount(), 10);
    EXPECT_NE(world.Find("Waypoint10"), nullptr);
    EXPECT_NE(world.Find("Enemy"), nullptr);
    EXPECT_GE(world.FindComponents<Light>().size(), 6u);

    ASSERT_NE(ActiveLevel(), nullptr);
    EXPECT_EQ(ActiveLevel()->Text("task", 0), "Find the key and open the padlock on the front door.");
}

TEST_F(LevelScene, BuildingIsSolidUnderfootAndTheAimRaysFindDoorAndPadlock) {
    ASSERT_TRUE(SceneManager::LoadNow(world, "1"));
    // Two simulated seconds give the loose items time to fall and settle before their heights are
    // read.
    Run(120);

    // Loose items came to rest on their floors instead of falling through.
    for (GameObject* p : world.FindAllWithTag("Pick")) {
        const float y = p->transform().position().y;
        // The floors lie at heights 0 and 3. An item must rest above one of them by less than half
        // a metre, so one that sank to or below its floor fails, and so does one hanging in the
        // air.
        const bool onAFloor = (y > 0.0f && y < 0.5f) || (y > 3.0f && y < 3.5f);
        EXPECT_TRUE(onAFloor) << p->name << " at height " << y;
    }
    auto* body = world.FindWithTag("Player")->GetComponent<CharacterBody>();
    // The downward move presses the body against the floor, so that the grounded state read next
    // reflects a real contact.
    body->Move({0.0f, -0.3f, 0.0f});
    EXPECT_TRUE(body->isGrounded());

    GameObject* lock = world.FindWithTag("Lock");
    // The ray starts 2 m out on the +x side and points back with a reach of 2.5 m, enough to pass
    // the padlock's position by half a metre.
    const Vec3 front = lock->transform().position() + Vec3{2.0f, 0.0f, 0.0f};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(front, {-1.0f, 0.0f, 0.0f}, hit, 2.5f, Layers::GetMask({"LockLayer"})));
    EXPECT_EQ(hit.gameObject, lock);
    // Cast 0.4 m higher and against the door layer alone, so the padlock's layer can't answer for
    // the door.
    ASSERT_TRUE(Physics::Raycast(front + Vec3{0.0f, 0.4f, 0.0f}, {-1.0f, 0.0f, 0.0f}, hit, 2.5f,
                                 Layers::GetMask({"DoorMainLayer"})));
    EXPECT_TRUE(hit.gameObject->CompareTag("Door"));
}

TEST_F(LevelScene, LevelOneIsLitAndSeenFromTheStart) {
    constexpr int kWidth = 320, kHeight = 180;
    RenderSettings::ResetToDefaults();
    Screen::SetSize(kWidth, kHeight);
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    // Draws without a visible window, though a GL context is still needed; without one the test
    // stops at the assertion below.
    options.offscreen = true;
    auto service = RenderService::Create(world, options);
    ASSERT_NE(service, nullptr) << "no offscreen GL context";
    // The world takes the service over and `service` is empty from here on, so later calls go
    // through the returned pointer.
    RenderService* renderer = world.AddService(std::move(service));
    ASSERT_TRUE(SceneManager::LoadNow(world, "1"));
    Run(2);

    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(rgba, w, h));
    // Setting QH_LEVEL_SHOT to a path saves the picture for a person to look at; the checks don't
    // depend on it.
    if (const char* out = std::getenv("QH_LEVEL_SHOT")) renderer->SaveScreenshot(out);
    // Down the corridor: lit walls and floor fill the view, brighter near the lamps.
    int lit = 0, brightest = 0;
    // Four bytes per pixel, with alpha ignored. The colour sum runs from 0 to 765, so a pixel
    // counts as lit above 60, an average of 20 per channel, and the brightest must pass 300, an
    // average of 100.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const int sum = rgba[i] + rgba[i + 1] + rgba[i + 2];
        lit += sum > 60;
        brightest = std::max(brightest, sum);
    }
    EXPECT_GT(lit, w * h / 2) << "most of the view should show lit surfaces";
    EXPECT_GT(brightest, 300);
}

TEST_F(LevelScene, BodyWalksUpTheStairToTheUpperFloor) {
    ASSERT_TRUE(SceneManager::LoadNow(world, "1"));
    Run(1);
    // Level 1's flight climbs north in column 5 over rows 12 to 10; row 13 is its foot
    // and row 9 upstairs its landing.
    GameObject* player = world.FindWithTag("Player");
    player->transform().SetPosition({9.0f, 0.05f, 3.0f});
    auto* body = player->GetComponent<CharacterBody>();
    // From z 3 to z 11 is 8 m, or about 160 steps of 0.05 when nothing is in the way. The limit of
    // 240 leaves room for slower climbing and ends the loop if the body gets stuck.
    for (int i = 0; i < 240 && player->transform().position().z < 11.0f; ++i) {
        // The small downward part holds the body to the steps while it moves forward.
        body->Move({0.0f, -0.1f, 0.05f});
        world.Frame(1.0f / 60);
    }
    EXPECT_GT(player->transform().position().z, 11.0f) << "stuck at " << player->transform().position().z;
    EXPECT_NEAR(player->transform().position().y, 3.0f, 0.15f);
    body->Move({0.0f, -0.2f, 0.0f});
    EXPECT_TRUE(body->isGrounded());
}

TEST_F(LevelScene, NavmeshJoinsBothFloorsThroughTheDoorsAndTheStair) {
    ASSERT_TRUE(SceneManager::LoadNow(world, "1"));
    ASSERT_TRUE(nav->hasNavMesh());

    const Vec3 start = world.FindWithTag("Player")->transform().position();
    const Vec3 key = world.Find("Key")->transform().position();
    std::vector<Vec3> corners;
    ASSERT_TRUE(nav->CalculatePath(start, key, corners));
    ASSERT_GE(corners.size(), 2u);
    // The key is upstairs, so a path whose last corner is near height 3 really reached the upper
    // floor and did not end at the nearest point below.
    EXPECT_NEAR(corners.back().y, 3.0f, 0.3f);
    // Every waypoint can be reached from the first one.
    const Vec3 first = world.Find("Waypoint1")->transform().position();
    for (int i = 2; i <= 10; ++i) {
        const Vec3 to = world.Find("Waypoint" + std::to_string(i))->transform().position();
        EXPECT_TRUE(nav->CalculatePath(first, to, corners)) << "Waypoint" << i;
    }
}

TEST_F(LevelScene, MissingFileIsAnEmptyRoomAndMalformedFileGoesBackToTheMenu) {
    const std::string dir = TempDir("levels-scenes");
    {
        std::ofstream bad(dir + "/2.toml");
        // The wrong cell is on the file's fifth line, after the level, the table header, the
        // opening quotes and the first grid row. It is also the second row of the grid, which is
        // why the message expected below names both 5 and 2.
        bad << "level = 2\n[[floors]]\ngrid = '''\n###\n#Q#\n###\n'''\n";
    }
    SetLevelDirectory(dir);

    // A missing file still counts as a successful load: the scene gets a player, a light and a
    // floor, and the log tells which file was not found.
    ASSERT_TRUE(SceneManager::LoadNow(world, "3"));
    EXPECT_NE(world.FindWithTag("Player"), nullptr);
    EXPECT_FALSE(world.FindComponents<Light>().empty());
    EXPECT_TRUE(Debug::Contains("3.toml is missing"));
    Run(5);
    auto* body = world.FindWithTag("Player")->GetComponent<CharacterBody>();
    body->Move({0.0f, -0.3f, 0.0f});
    EXPECT_TRUE(body->isGrounded()) << "the empty room has a floor";

    ASSERT_TRUE(SceneManager::LoadNow(world, "2"));
    EXPECT_TRUE(Debug::Contains(dir + "/2.toml:5: unknown cell 'Q' in floor 1 row 2"));
    // The load call itself succeeds even for the malformed file, but no level becomes active. The
    // return to the menu shows after the next frame, hence the Run before the scene name is
    // checked.
    EXPECT_EQ(ActiveLevel(), nullptr);
    Run(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

// A teacher's table (1.6 m by 0.8 m), turned to lie across the room's middle line.
TEST_F(LevelScene, APropStopsTheWalkerAndRaysAndTheNavmeshGoesRoundIt) {
    const std::string dir = TempDir("level-prop");
    const std::string path = dir + "/props.toml";
    {
        std::ofstream out(path);
        out << "level = 4\n[[floors]]\ngrid = '''\n#########\n#.......#\n#.......#\n#.......#\n#########\n'''\n"
            << "things = [ { kind = \"player\", cell = [3, 3], yaw = 90 },\n"
            << "  { kind = \"prop\", prop = \"table\", cell = [5, 3], yaw = 90 } ]\n";
    }
    std::string scene;
    LevelError err;
    ASSERT_TRUE(PlayLevelFileAsScene(path, scene, err)) << err.ToString();
    ASSERT_TRUE(SceneManager::LoadNow(world, scene));
    ASSERT_TRUE(nav->hasNavMesh());
    Run(2);
    // The table's centre is at x 9, z 5; turned, it spans x 8.6 … 9.4 and z 4.2 … 5.8.
    GameObject* prop = world.Find("Prop");
    ASSERT_NE(prop, nullptr);
    EXPECT_FALSE(prop->transform().children().empty()) << "drawn from its catalogue pieces";

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5.0f, 0.5f, 5.0f}, {1.0f, 0.0f, 0.0f}, hit, 10.0f));
    EXPECT_EQ(hit.gameObject, prop);
    // From x 5 to the turned table's near face at 8.6 is 3.6 m. Unturned, the 1.6 m side would lie
    // along x, the face would be at 8.2 and the distance 3.2.
    EXPECT_NEAR(hit.distance, 3.6f, 0.05f) << "the collider turns with the prop";

    GameObject* player = world.FindWithTag("Player");
    auto* body = player->GetComponent<CharacterBody>();
    // Unhindered, 150 steps of 0.05 would carry the body 7.5 m, from x 5 to 12.5 and well past the
    // table. With a radius of 0.35 it should stop near 8.25, between the two bounds below.
    for (int i = 0; i < 150; ++i) {
        body->Move({0.05f, -0.05f, 0.0f});
        world.Frame(1.0f / 60);
    }
    EXPECT_LT(player->transform().position().x, 8.6f - 0.3f) << "walked into the table";
    EXPECT_GT(player->transform().position().x, 7.5f) << "stopped short of it";

    std::vector<Vec3> corners;
    ASSERT_TRUE(nav->CalculatePath({5.0f, 0.0f, 5.0f}, {13.0f, 0.0f, 5.0f}, corners));
    EXPECT_NEAR(corners.back().x, 13.0f, 0.2f);
    float furthest = 0.0f;
    // Corners alone don't prove a detour: a straight path has its two ends and no corner on the
    // table. The sideways distance from the middle line is therefore recorded too, and it must
    // exceed the table's half length of 0.8.
    for (const Vec3& c : corners) {
        furthest = std::max(furthest, std::fabs(c.z - 5.0f));
        EXPECT_FALSE(c.x > 8.6f && c.x < 9.4f && c.z > 4.2f && c.z < 5.8f) << "a corner on the table";
    }
    EXPECT_GT(furthest, 0.8f) << "the path goes round the table's end";
}

TEST_F(LevelScene, LampsTakeTheirLookFromTheFileAndAFlickeringOneStutters) {
    const std::string dir = TempDir("level-lamps");
    const std::string path = dir + "/lamps.toml";
    {
        std::ofstream out(path);
        out << "level = 4\n[[floors]]\ngrid = '''\n#########\n#.......#\n#########\n'''\n"
            << "things = [ { kind = \"player\", cell = [2, 2] },\n"
            << "  { kind = \"light\", cell = [3, 2], color = [0.2, 0.4, 1.0], intensity = 1.5, range = 5 },\n"
            << "  { kind = \"light\", cell = [7, 2], intensity = 1.2, flicker = true } ]\n";
    }
    std::string scene;
    LevelError err;
    ASSERT_TRUE(PlayLevelFileAsScene(path, scene, err)) << err.ToString();
    ASSERT_TRUE(SceneManager::LoadNow(world, scene));
    Light *blue = nullptr, *failing = nullptr;
    // The lamps are told apart by position: column 3 is centred at x 5 and column 7 at x 13.
    for (Light* l : world.FindComponents<Light>()) {
        const float x = l->transform().position().x;
        if (std::fabs(x - 5.0f) < 0.01f) blue = l;
        if (std::fabs(x - 13.0f) < 0.01f) failing = l;
    }
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(blue->color, Vec3(0.2f, 0.4f, 1.0f));
    EXPECT_FLOAT_EQ(blue->range, 5.0f);

    // Starting values outside the expected range, so the first frame replaces both.
    float low = 10.0f, high = 0.0f;
    for (int i = 0; i < 240; ++i) {
        world.Frame(1.0f / 60);
        // Checked in every frame, so a flicker that spread to the steady lamp would show.
        EXPECT_FLOAT_EQ(blue->intensity, 1.5f);
        low = std::min(low, failing->intensity);
        high = std::max(high, failing->intensity);
    }
    // Over four simulated seconds the flickering lamp must drop below 0.48 and rise above 1.08,
    // yet never exceed the 1.2 given in the file.
    EXPECT_LT(low, 0.4f * 1.2f) << "the failing bulb nearly gives out now and then";
    EXPECT_GT(high, 0.9f * 1.2f) << "and mostly holds";
    EXPECT_LE(high, 1.2f + 1e-5f);
}

TEST_F(LevelScene, LevelFilePlaysAsTheSceneOfItsNumber) {
    const std::string dir = TempDir("level-file");
    const std::string path = dir + "/mine.toml";
    {
        std::ofstream out(path);
        out << "level = 4\n[[floors]]\ngrid = '''\n#####\n#...#\n#####\n'''\n"
            << "things = [ { kind = \"player\", cell = [2, 2] }, { kind = \"loot\", cell = [4, 2] } ]\n";
    }
    std::string scene;
    LevelError err;
    ASSERT_TRUE(PlayLevelFileAsScene(path, scene, err)) << err.ToString();
    // The scene's name comes from the number inside the file, not from the file name "mine".
    EXPECT_EQ(scene, "4");
    ASSERT_TRUE(SceneManager::LoadNow(world, scene));
    EXPECT_NE(world.Find("Loot"), nullptr);

    {
        std::ofstream out(dir + "/broken.toml");
        out << "level = 4\nfloors = 3\n";
    }
    EXPECT_FALSE(PlayLevelFileAsScene(dir + "/broken.toml", scene, err));
    EXPECT_EQ(err.ToString(), dir + "/broken.toml:2: floors must be a list of [[floors]] tables");
}

}  // namespace
}  // namespace qh
