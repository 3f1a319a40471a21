/*
 * Presses escape in a loaded level and checks what becomes of the windows: with none open the
 * options open and the game pauses, an open options, help or tasks window closes, and a win or
 * game-over window stays. Back plays a press and a release over two frames, so each call is one
 * complete key press.
 */
#include "hud/HudFixture.h"

namespace qh::test {
namespace {

class BackKeyInLevelTest : public HudTest {
protected:
    // One press of the back key, as the event pump delivers it: after the frame's reset.
    void Back() {
        Input::NewFrame();
        Input::SetKey("escape", true);
        world->Frame(kDt);
        Input::NewFrame();
        // Released in a frame of its own, so the next call starts with the key up.
        Input::SetKey("escape", false);
        world->Frame(kDt);
    }
};

TEST_F(BackKeyInLevelTest, BackPausesWithTheOptionsAndClosesWhicheverWindowIsOpen) {
    Load();
    Back();
    EXPECT_TRUE(ui->optionsWindow->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "back pauses";
    Back();
    EXPECT_FALSE(ui->optionsWindow->activeSelf());
    ExpectRunningOnceTheAdEnds();

    struct Case {
        const char* open;
        GameObject* UIControls::*window;
    };
    for (const Case c : {Case{"UIControls.OpenHelpWindow", &UIControls::helpWindow},
                         Case{"UIControls.OpenCurrentTasksWindow", &UIControls::tasksWindow}}) {
        SCOPED_TRACE(c.open);
        Invoke(c.open);
        Frame();
        ASSERT_TRUE((ui->*c.window)->activeSelf());
        Back();
        EXPECT_FALSE((ui->*c.window)->activeSelf());
        EXPECT_FALSE(ui->optionsWindow->activeSelf()) << "closing a window does not also open the options";
        ExpectRunningOnceTheAdEnds();
    }
}

TEST_F(BackKeyInLevelTest, OnceTheLevelIsWonOrLostBackLeavesItsWindowAlone) {
    // Each round loads the level again, so the window is named by a member pointer and looked up
    // in the ui of that load.
    for (GameObject* UIControls::*window : {&UIControls::winWindow, &UIControls::gameOverWindow}) {
        Load();
        (ui->*window)->SetActive(true);
        Back();
        EXPECT_TRUE((ui->*window)->activeSelf());
        EXPECT_FALSE(ui->optionsWindow->activeSelf());
    }
}

}  // namespace
}  // namespace qh::test
