#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/level/GameComponents.h"
#include "content/wiring/Wiring.h"
#include "flow/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/UnknownNames.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "support/GlobalState.h"
#include "support/RunGame.h"
#include "AssetDir.h"

namespace qh::test {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

class SceneWiring : public ::testing::Test {
protected:
    SceneWiring() {
        ResetGameGlobals();
        Debug::Clear();
        world = MakeHeadlessGameWorld(dir.str(), store);
        ProcessState::ResetAll();
        RegisterAllScenes();
        SceneManager::Attach(*world);
    }
    ~SceneWiring() override {
        world.reset();
        ProcessState::ResetAll();
        ResetGameGlobals();
    }

    TempDir dir;
    SettingsStore* store = nullptr;
    std::unique_ptr<World> world;
};

// Every scene the game has: the splash, the menus, the loading screen, the extras and
// every level with its HUD and player. Building one and running its first frames (where
// Awake and Start bind what they need) must ask for no name that nothing answers to.
TEST_F(SceneWiring, EverySceneIsBuiltFromNamesThatExist) {
    std::vector<std::string> names{scenes::kSplash, scenes::kMainMenu, scenes::kLoading, scenes::kExtras};
    for (int n = 1; n <= scenes::LEVEL_COUNT; ++n) names.push_back(std::to_string(n));
    // Each shipped level file is the scene of its number.
    for (const auto& file : std::filesystem::directory_iterator(std::string(QH_ASSET_DIR) + "/levels")) {
        const std::string stem = file.path().stem().string();
        EXPECT_NE(std::find(names.begin(), names.end(), stem), names.end())
            << file.path() << " is not the file of a level scene";
    }
    EXPECT_TRUE(UnknownNames::All().empty()) << "registering the scenes:\n" << Joined(UnknownNames::All());

    for (const auto& name : names) {
        UnknownNames::Clear();
        ASSERT_TRUE(SceneManager::LoadNow(*world, name)) << name;
        for (int i = 0; i < 3; ++i) world->Frame(1.0f / 60);
        EXPECT_TRUE(UnknownNames::All().empty()) << "scene " << name << ":\n" << Joined(UnknownNames::All());
    }
}

struct Lantern : Component {
    bool lit = false;
    void Light() { lit = true; }
};

// Each way a builder asks for something by name, asked for a name nothing has: the
// error names what was asked for and the place that asked (this file).
TEST_F(SceneWiring, AnUnknownNameIsReportedWithTheAskingPlace) {
    Registry::Register<Lantern>("Lantern").Field("lit", &Lantern::lit).Handler("Light", &Lantern::Light);
    GameObject* hall = world->CreateObject("Hall");
    auto* lantern = hall->AddComponent<Lantern>();
    auto* button = hall->AddComponent<Button>();

    struct Case {
        const char* asked;
        std::function<void()> ask;
    };
    const std::vector<Case> cases{
        {"component type 'Lanterne'", [&] { EXPECT_EQ(AddGameComponent(*hall, "Lanterne"), nullptr); }},
        {"field 'lights'",
         [&] {
             AddGameComponent(*hall, "Lantern", {{"lights", true}});
         }},
        {"handler 'Lite'", [&] { button->onClick.AddPersistent(Registry::Bind(*lantern, "Lite")); }},
        {"handler 'Lite'", [&] { Registry::CheckHandler("Lantern.Lite"); }},
        {"component type 'Lanterne'", [&] { Registry::CheckHandler("Lanterne.Light"); }},
        {"handler '(empty)'", [&] { button->onClick.AddPersistent({}); }},
        {"scene 'MainMenuu'", [&] { SceneManager::Checked("MainMenuu"); }},
        {"scene 'MainMenuu'", [&] { SceneManager::LoadScene("MainMenuu"); }},
    };
    for (const auto& c : cases) {
        UnknownNames::Clear();
        Debug::Clear();
        c.ask();
        ASSERT_FALSE(UnknownNames::All().empty()) << c.asked;
        const std::string& report = UnknownNames::All().front();
        EXPECT_NE(report.find(std::string("unknown ") + c.asked), std::string::npos) << report;
        EXPECT_NE(report.find("tests/wiring/SceneWiringTest.cpp:"), std::string::npos) << report;
        EXPECT_TRUE(Debug::Contains(report)) << "the report is in the log: " << report;
    }
    EXPECT_EQ(button->onClick.persistentCount(), 0) << "nothing empty is kept";

    UnknownNames::Clear();
    button->onClick.AddPersistent(Registry::Bind(*lantern, &Lantern::Light));
    AddGameComponent(*hall, "Lantern", {{"lit", false}});
    EXPECT_TRUE(UnknownNames::All().empty()) << Joined(UnknownNames::All());
    button->onClick.Invoke();
    EXPECT_TRUE(lantern->lit) << "a member bound by pointer is called";
}

}  // namespace
}  // namespace qh::test
