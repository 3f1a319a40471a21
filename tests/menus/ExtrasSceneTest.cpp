/*
 * Drives the scene "SchoolSceneMenu" through the menu fixture and checks which figure the camera
 * faces, which figure gestures and how the scene is left. Each test opens the scene first, and
 * those that look at figures then store its CharacterStage in `stage`; the helpers dereference
 * that pointer, so they work only after this. Input goes in as keys or taps, and the checks read
 * transforms and the active scene's name.
 */
#include "menus/MenuFixture.h"

#include "flow/CharacterStage.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/scene/Transform.h"

namespace qh::test {
namespace {

class ExtrasTest : public MenuTest {
protected:
    // A key pressed for one frame, as the event pump delivers it: after the frame's reset.
    void Key(const char* name) {
        // Two frames pass for each call, one with the key down and one with it up, so the next
        // press of the same key starts from a released key.
        Input::NewFrame();
        Input::SetKey(name, true);
        world->Frame(kDt);
        Input::NewFrame();
        Input::SetKey(name, false);
        world->Frame(kDt);
    }
    // How far the camera is from the spot straight in front of figure i (metres, sideways).
    float OffCentre(int i) {
        // Only x is compared, so the camera's height and distance do not count here; the turn test
        // checks its direction separately.
        const Transform& figure = stage->figures[static_cast<std::size_t>(i)]->transform();
        return std::abs(stage->viewCamera->position().x - figure.position().x);
    }
    Quat ArmR(int i) { return stage->figures[static_cast<std::size_t>(i)]->transform().Find("ArmR")->localRotation(); }
    CharacterStage* stage = nullptr;
};

TEST_F(ExtrasTest, KeysAndButtonsBringTheCameraToEachFigureInTurn) {
    Open("SchoolSceneMenu");
    stage = world->FindComponent<CharacterStage>();
    ASSERT_NE(stage, nullptr);
    ASSERT_GE(stage->figures.size(), 2u);
    ASSERT_LE(stage->figures.size(), 3u);
    EXPECT_LT(OffCentre(0), 0.01f) << "the first figure is in view from the start";

    struct Step {
        const char* what;
        std::function<void()> act;
        int figure;
    };
    // Each step starts from the figure the last one left, so the order matters: 0, then 1, 2,
    // round to 0, back round to 2, then 1, 0 and 2.
    const Step steps[] = {{"right arrow", [&] { Key("right"); }, 1},
                          {"next button", [&] { Tap("NextButton"); }, 2},
                          {"right arrow wraps", [&] { Key("right"); }, 0},
                          {"left arrow wraps", [&] { Key("left"); }, 2},
                          {"previous button", [&] { Tap("PreviousButton"); }, 1},
                          {"key 1", [&] { Key("1"); }, 0},
                          {"key 3", [&] { Key("3"); }, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // The index changes at once, while the camera needs the frames that follow to get there.
        EXPECT_EQ(stage->current, s.figure);
        Frame(90);
        EXPECT_LT(OffCentre(s.figure), 0.05f) << "the camera eased over in a second and a half";
        const Vec3 toFigure =
            stage->figures[static_cast<std::size_t>(s.figure)]->transform().position() - stage->viewCamera->position();
        // A dot product of 0.95 between unit vectors allows about 18 degrees between them.
        EXPECT_GT(glm::dot(glm::normalize(toFigure), stage->viewCamera->forward()), 0.95f) << "and looks at it";
    }
}

TEST_F(ExtrasTest, TheGestureButtonsMoveOnlyTheFigureInView) {
    Open("SchoolSceneMenu");
    stage = world->FindComponent<CharacterStage>();
    Key("2");
    for (const char* button : {"WaveButton", "PickupButton"}) {
        SCOPED_TRACE(button);
        Frame(120);  // any earlier gesture is over
        const Quat rest0 = ArmR(0), rest1 = ArmR(1);
        Tap(button);
        Frame(15);
        // q and -q are the same rotation, hence the absolute value. Below 0.999 means the arm
        // turned by more than about 5 degrees; above 0.9999 means less than about 1.6.
        EXPECT_LT(std::abs(glm::dot(ArmR(1), rest1)), 0.999f) << "the figure in view gestures";
        EXPECT_GT(std::abs(glm::dot(ArmR(0), rest0)), 0.9999f) << "the others stand still";
    }
}

TEST_F(ExtrasTest, TheMenuButtonGoesBackAndHoldingBackQuits) {
    Open("SchoolSceneMenu");
    Tap("BackButton");
    Frame();
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    Open("SchoolSceneMenu");
    EXPECT_FALSE(Application::quitRequested());
    // Frame resets the input before the world runs, so here the key counts as held, not as newly
    // pressed as in Key.
    Input::SetKey("escape", true);
    Frame();
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace qh::test
