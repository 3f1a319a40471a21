/*
 * Drives UIControls through its named handlers, its buttons and a headless run, and checks what
 * this does to windows, time scale, stored settings, scenes and ad requests. Opening a window sets
 * the time scale to 0 and closing it sets it to 1, but the interstitial requested by a close then
 * holds the level again, so tests wait it out before they go on. A change of scene happens as the
 * frame ends, so the scene's name is read after a call to Frame. The selected level and the remote
 * ad switch are static and outlive a load.
 */
#include "ads/ADManager.h"
#include "input/InputNames.h"
#include "platform/ads/AdCallLog.h"
#include "platform/audio/AudioListenerVolume.h"
#include "hud/HudFixture.h"
#include "platform/core/Config.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace qh::test {
namespace {

// Taps the centre of the object's rectangle with pointer 0. The rectangle has to be laid out
// first, so tests that open a window run a frame before they press a button inside it.
void Press(GameObject& o) {
    const Vec2 at = o.GetComponent<UiRect>()->screenRect().center();
    Pointers::Down(0, at);
    Pointers::Up(0, at);
}

TEST_F(HudTest, StartUpHidesTheWindowsAndContextControlsAndShowsTheFoodCount) {
    Load();
    GameObject* hidden[] = {ui->optionsWindow,
                            ui->tasksWindow,
                            ui->helpWindow,
                            ui->leaveHidingButton,
                            ui->hideButton,
                            ui->eatButton,
                            ui->gameOverWindow,
                            ui->winWindow,
                            ui->doorButtonHolder,
                            ui->itemIndicator,
                            ui->keyIndicator,
                            ui->lockButtonHolder,
                            &ui->pickUpButton->gameObject(),
                            ui->activateButton,
                            ui->deactivateButton};
    // Looks at the object's own flag, so being inside a hidden parent is not enough to pass.
    for (GameObject* o : hidden) EXPECT_FALSE(o->activeSelf()) << o->name;
    GameObject* shown[] = {ui->hudElement1, ui->hudElement2, ui->hudElement3,     ui->hudElement4,
                           ui->hudElement5, ui->hudElement6, ui->joystickElement, ui->shortLivedObject};
    for (GameObject* o : shown) EXPECT_TRUE(o->activeSelf()) << o->name;
    EXPECT_EQ(ui->foodCountText->text, "0");
    EXPECT_EQ(ui->player, player);
}

// Notes whether the level's copy existed when the level's components woke (before any start).
struct SeesCopy : Component {
    bool sawCopy = false;
    void Awake() override { sawCopy = gameObject().world().Find("Crate") != nullptr; }
};

TEST_F(HudTest, TheTemplateIsCopiedToTheSpawnPointBeforeTheLevelStarts) {
    // The hook finds the canvas already built, so it can set the spawn fields there before the
    // level starts.
    extra = [](World& w) {
        GameObject* point = w.CreateObject("SpawnPoint");
        point->transform().SetPositionAndRotation({3.0f, 0.5f, -2.0f}, QuatFromEuler({0.0f, 45.0f, 0.0f}));
        auto* hud = w.Find("Canvas")->GetComponent<UIControls>();
        hud->spawnPoint = &point->transform();
        hud->spawnTemplate = [](World& world) { return world.CreateObject("Crate"); };
        w.CreateObject("Watcher")->AddComponent<SeesCopy>();
    };
    Load();
    // Counting, not just finding, catches a template copied twice. An object marked as destroyed
    // can still be in the list and is left out.
    const auto crates = std::count_if(world->objects().begin(), world->objects().end(),
                                      [](const auto& o) { return o->name == "Crate" && !o->destroyed(); });
    EXPECT_EQ(crates, 1);
    GameObject* crate = world->Find("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_NEAR(glm::distance(crate->transform().position(), Vec3(3.0f, 0.5f, -2.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(EulerFromQuat(crate->transform().rotation()).y, 45.0f, 1e-3f);
    EXPECT_TRUE(world->FindComponent<SeesCopy>()->sawCopy);
}

// The two runs bracket the limit: after 5.9 seconds the object is still there, after 6.1 it is
// gone.
TEST_F(HudTest, TheShortLivedObjectGoesSixSecondsAfterStartUp) {
    Load();
    Run(5.9f);
    EXPECT_NE(world->Find("shortLivedObject"), nullptr);
    Run(0.2f);
    EXPECT_EQ(world->Find("shortLivedObject"), nullptr);
}

// One window with both ways to work it. The handler names lack the "UIControls." prefix, which the
// test adds.
struct WindowCase {
    const char* open;
    const char* close;
    const char* window;
    const char* openButton;   // the HUD button that opens it
    const char* closeButton;  // the button inside it that closes it
};

TEST_F(HudTest, EachWindowPausesWhileOpenThroughItsHandlersAndItsButtons) {
    const WindowCase cases[] = {
        {"OpenOptionsWindow", "CloseOptionsWindow", "optionsWindow", "OptionsButton", "CloseOptionsButton"},
        {"OpenHelpWindow", "CloseHelpWindow", "helpWindow", "HelpButton", "CloseHelpButton"},
        {"OpenCurrentTasksWindow", "CloseTasks", "tasksWindow", "TasksButton", "CloseTasksButton"},
    };
    Load();
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.window);
        Invoke(std::string("UIControls.") + c.open);
        EXPECT_TRUE(IsVisible(c.window));
        EXPECT_EQ(Time::timeScale(), 0.0f);
        Invoke(std::string("UIControls.") + c.close);
        EXPECT_FALSE(IsVisible(c.window));
        // Read straight after the handler, before a frame has passed: the interstitial of this
        // close brings the time scale back to 0 once it shows.
        EXPECT_EQ(Time::timeScale(), 1.0f);
        WaitOutAd();  // the interstitial of the close

        Press(*world->Find(c.openButton));
        Frame();
        EXPECT_TRUE(IsVisible(c.window));
        EXPECT_EQ(Time::timeScale(), 0.0f);
        Press(*world->Find(c.closeButton));
        Frame();
        EXPECT_FALSE(IsVisible(c.window));
        // By now a frame has run since the close, so the ad may already hold the level and the
        // time scale is checked only after it.
        ExpectRunningOnceTheAdEnds();
    }
}

// Two windows are opened and one is closed. A pause that counted its windows would still stand at
// one and keep the time scale at 0.
TEST_F(HudTest, ThePauseIsNotCountedClosingOneWindowResumesWhileAnotherIsOpen) {
    Load();
    Invoke("UIControls.OpenHelpWindow");
    Invoke("UIControls.OpenOptionsWindow");
    Invoke("UIControls.CloseOptionsWindow");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(IsVisible("helpWindow"));
}

TEST_F(HudTest, OpeningTheOptionsWritesTheSlidersBackBeforeThePause) {
    // Stored before Load so that the sliders start from these values. Opening the window then
    // writes the same numbers back, which is why the first round changes nothing.
    store->SetFloat("Sensitivity", 12.0f);
    store->SetFloat("Volume", 0.3f);
    store->SetFloat("MusicVolume", 0.6f);
    Load();
    // Straight open and close: the stored values stay as they were.
    Invoke("UIControls.OpenOptionsWindow");
    Invoke("UIControls.CloseOptionsWindow");
    EXPECT_FLOAT_EQ(store->GetFloat("Sensitivity"), 12.0f);
    EXPECT_FLOAT_EQ(store->GetFloat("Volume"), 0.3f);
    EXPECT_FLOAT_EQ(store->GetFloat("MusicVolume"), 0.6f);

    ui->sensitivitySlider->SetValue(30.0f);
    ui->soundVolumeSlider->SetValue(0.8f);
    ui->musicVolumeSlider->SetValue(0.1f);
    // The sliders were moved while the window was closed, so the new values have to reach the
    // store and the player on opening, without waiting for a close.
    Invoke("UIControls.OpenOptionsWindow");
    EXPECT_FLOAT_EQ(store->GetFloat("Sensitivity"), 30.0f);
    EXPECT_FLOAT_EQ(store->GetFloat("Volume"), 0.8f);
    EXPECT_FLOAT_EQ(store->GetFloat("MusicVolume"), 0.1f);
    EXPECT_FLOAT_EQ(player->m_MouseLook.XSensitivity, 30.0f);

    // Moved while open, applied on close.
    ui->sensitivitySlider->SetValue(8.0f);
    Invoke("UIControls.CloseOptionsWindow");
    EXPECT_FLOAT_EQ(store->GetFloat("Sensitivity"), 8.0f);
    EXPECT_FLOAT_EQ(player->m_MouseLook.XSensitivity, 8.0f);
    // The vertical sensitivity is 0.6 of the horizontal one: a slider at 8 gives 4.8.
    EXPECT_FLOAT_EQ(player->m_MouseLook.YSensitivity, 8.0f * 0.6f);
}

// One way out of a level: the scene it starts in, the handler called there and what is expected
// afterwards. As the test sets the selected level to 9 first, an expected 9 means the exit left it
// alone, and 4 means that continuing from 3 selected the next level.
struct ExitCase {
    const char* name;
    const char* level;
    const char* handler;
    const char* scene;  // the scene after the frame ends
    int selectedLevel;  // starts at 9
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages in
// place of the raw bytes of the struct.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class LevelExitTest : public HudTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(LevelExitTest, LeavesForTheRightSceneWithTheGameRunning) {
    const ExitCase& c = GetParam();
    Load(c.level);
    MenuScript::selectedLevel = 9;
    Invoke("UIControls.OpenOptionsWindow");  // paused when the exit is taken
    // Taken before the exit, the reference turns false once its canvas is gone. After a restart
    // the scene's name is the same as before, so this is what proves that the level was built
    // again.
    const ObjectRef before(world->Find("Canvas"));
    Invoke(std::string("UIControls.") + c.handler);
    // Checked before the frame ends, so it is the handler that lifts the pause and not the start
    // of the next scene.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Frame();
    EXPECT_EQ(SceneManager::activeSceneName(), c.scene);
    EXPECT_EQ(MenuScript::selectedLevel, c.selectedLevel);
    // The old canvas may be gone after the change of scene, so the fixture's ui is renewed before
    // it is used.
    Refresh();
    // Among the cases below this holds for the restart. The new level is built as the frame ends
    // but starts in the next one, and that is when ui->player is filled in.
    if (std::string(c.scene) == c.level) {
        ASSERT_NE(ui, nullptr);
        EXPECT_FALSE(before) << "the old level is gone";
        EXPECT_EQ(ui->player, nullptr) << "the new one has not started yet";
        Frame();
        EXPECT_EQ(ui->player, world->FindComponent<FirstPersonController>());
    }
}

// Continuing from 3 goes through Loading with 4 selected, while continuing from 15 goes to the
// menu and selects nothing. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(Exits, LevelExitTest,
                         ::testing::Values(ExitCase{"continue_from_3_loads_4", "3", "ContinueGame", "Loading", 4},
                                           ExitCase{"continue_from_15_goes_to_the_menu", "15", "ContinueGame",
                                                    "MainMenu", 9},
                                           ExitCase{"restart_builds_the_level_again", "7", "RestartGame", "7", 9},
                                           ExitCase{"exit_goes_to_the_menu", "3", "ExitToMenu", "MainMenu", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ad requests each exit and window close makes: the rewarded video whatever the
// remote switch says, the interstitials only while it is not set.
TEST_F(HudTest, ExitsAndClosesRequestTheirAdsAsTheRemoteSwitchAllows) {
    struct Case {
        const char* handler;
        bool remoteOff;
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        {"ContinueGame", false, {"ShowRewardedVideo"}},
        {"ContinueGame", true, {"ShowRewardedVideo"}},
        {"RestartGame", false, {"ShowSimpleAd"}},
        {"RestartGame", true, {}},
        {"ExitToMenu", false, {"ShowBanner", "ShowSimpleAd"}},
        {"ExitToMenu", true, {"ShowBanner"}},
        {"CloseOptionsWindow", false, {"ShowSimpleAd"}},
        {"CloseOptionsWindow", true, {}},
        {"CloseHelpWindow", false, {"ShowSimpleAd"}},
        {"CloseTasks", false, {"ShowSimpleAd"}},
        {"CloseTasks", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + (c.remoteOff ? " remote off" : ""));
        Load("3");
        // Bound by reference, so the lines that the handler adds later show up here without
        // fetching the log again.
        const std::vector<std::string>& log = world->GetService<AdCallLog>()->lines();
        EXPECT_NE(std::find(log.begin(), log.end(), "request HideBanner"), log.end())
            << "the level's start-up hides the banner";
        // Switched after the load, so the start-up of each case runs under the same setting and
        // just the handler sees the change.
        ADManager::remoteAdsOff = c.remoteOff;
        // Start-up has already written to the log; the search for requests begins behind those
        // lines.
        const size_t mark = log.size();
        Invoke(std::string("UIControls.") + c.handler);
        std::vector<std::string> requests;
        // Keeps the lines that begin with "request " and cuts off those eight characters, so
        // "request ShowBanner" becomes "ShowBanner". The order is kept, and the comparison below
        // depends on it.
        for (size_t i = mark; i < log.size(); ++i)
            if (log[i].rfind("request ", 0) == 0) requests.push_back(log[i].substr(8));
        EXPECT_EQ(requests, c.requests);
        // The switch is static, so left on it would carry over into the next case and into other
        // tests.
        ADManager::remoteAdsOff = false;
        Frame();
        WaitOutAd();
    }
}

// The interstitial of a window's close holds the level: the player, walking forward the
// whole time, stands still behind the ad, the sound is off, and both come back after it.
TEST_F(HudTest, AnInterstitialAtAWindowsCloseHoldsTheLevelUntilItEnds) {
    Load();
    Frame(5);
    VirtualAxis forward{input::kVertical, 1.0f};
    CrossPlatformInput::RegisterVirtualAxis(&forward);
    Invoke("UIControls.OpenCurrentTasksWindow");
    Invoke("UIControls.CloseTasks");
    Frame(3);
    ASSERT_TRUE(ADManager::instance->fullScreenShowing());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListenerVolume::volume(), 0.0f);
    // The position is taken with the ad already up, so the steps walked before it do not count as
    // movement behind it.
    const Vec3 held = player->transform().position();
    Run(3.0f);
    EXPECT_LT(glm::length(player->transform().position() - held), 1e-4f) << "W held behind the ad moves nothing";

    WaitOutAd();
    Frame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListenerVolume::volume(), 1.0f);
    Frame(10);
    EXPECT_GT(glm::length(player->transform().position() - held), 0.3f) << "walking again";
    // The registry was given the address of a local, so the axis is taken out before that local
    // goes out of scope.
    CrossPlatformInput::UnregisterVirtualAxis(&forward);
}

// A restart's interstitial plays on over the level built again: that level holds too, and
// runs once the ad ends, not stuck at the held level's time scale of 0.
TEST_F(HudTest, ARestartsInterstitialHoldsTheNewLevelAndThenLetsItRun) {
    Load("7");
    Frame(5);
    Invoke("UIControls.RestartGame");
    Frame(3);
    // The new level has to be active while the ad still shows; otherwise the time scale below
    // would be that of the level just left.
    ASSERT_EQ(SceneManager::activeSceneName(), "7");
    ASSERT_TRUE(ADManager::instance->fullScreenShowing());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ExpectRunningOnceTheAdEnds();
    EXPECT_EQ(AudioListenerVolume::volume(), 1.0f);
}

TEST_F(HudTest, TheWinAndGameOverButtonsTakeTheExits) {
    struct Case {
        const char* window;
        const char* button;
        const char* scene;
    };
    for (const Case c :
         {Case{"winWindow", "ContinueButton", "Loading"}, Case{"winWindow", "WinMenuButton", "MainMenu"},
          Case{"gameOverWindow", "RestartButton", "3"}, Case{"gameOverWindow", "GameOverMenuButton", "MainMenu"}}) {
        SCOPED_TRACE(c.button);
        Load("3");
        WaitOutAd();  // the last exit's ad plays on over the new scene
        // The window is switched on directly, without winning or losing, because the test is about
        // where its buttons lead.
        world->Find("Canvas")->transform().Find(c.window)->gameObject().SetActive(true);
        Frame();
        Press(*world->Find(c.button));
        Frame();
        EXPECT_EQ(SceneManager::activeSceneName(), c.scene);
    }
}

TEST_F(HudTest, RateOpensTheConfiguredStorePage) {
    Load();
    Invoke("UIControls.OpenOptionsWindow");
    Frame();
    Press(*world->Find("RateButton"));
    EXPECT_TRUE(Debug::Contains(Config::rateUrl())) << "headless runs log the address they open";
}

TEST_F(HudTest, ALevelWithoutAPlayerReportsTheMissingReference) {
    // Has to be set before Load, which builds the level. The load still completes, and the missing
    // player shows up in the log.
    withPlayer = false;
    Load();
    EXPECT_TRUE(Debug::Contains("NullReferenceException")) << "the runtime logs the missing player";
    EXPECT_TRUE(Debug::Contains("Player"));
}

// The same through the automation contract: taps on the HUD's names, a slider step, and the
// state document's time scale, visible windows and stored settings.
TEST(HudRunTest, TheOptionsWindowPausesAndItsSlidersReachTheStore) {
    struct Case {
        const char* what;
        const char* script;
        float timeScale;
        bool optionsShown;
        float sensitivity;
        const char* frames;  // past the close's 5 s interstitial, which holds the level
    };
    // The first case ends at frame 60 with the window open and time stopped. The second closes the
    // window at frame 34 and runs on to 400, when the ad is over and the time scale is 1 again.
    const Case cases[] = {
        {"left open", R"([{"frame": 30, "tap": "OptionsButton"}])", 0.0f, true, 12.0f, "60"},
        {"slider moved, then closed",
         R"([{"frame": 30, "tap": "OptionsButton"}, {"frame": 32, "slider": "sensitivitySlider", "value": 20},
             {"frame": 34, "tap": "CloseOptionsButton"}])",
         1.0f, false, 20.0f, "400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Sensitivity is stored as 12, so the first case must find 12 unchanged in the state
        // document and the second the 20 set on the slider.
        WriteFile(
            dir / "settings.json",
            R"({"ints": {"1stTimeInGame": 1}, "floats": {"Sensitivity": 12, "Volume": 0.5, "MusicVolume": 0.5}})");
        WriteFile(dir / "script.json", c.script);
        const GameRun run = RunGameBinary(dir, {"--data-dir", dir.str(), "--scene", "1", "--frames", c.frames,
                                                "--script", (dir / "script.json").string()});
        ASSERT_EQ(run.status, 0) << run.stderrText;
        EXPECT_EQ(run.state["timeScale"].get<float>(), c.timeScale);
        const auto& visible = run.state["visibleUi"];
        EXPECT_EQ(std::find(visible.begin(), visible.end(), "optionsWindow") != visible.end(), c.optionsShown);
        EXPECT_FLOAT_EQ(run.state["settings"]["floats"]["Sensitivity"].get<float>(), c.sensitivity);
    }
}

}  // namespace
}  // namespace qh::test
