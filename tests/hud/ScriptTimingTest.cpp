#include <SDL2/SDL.h>

#include "app/Script.h"
#include "hud/HudFixture.h"
#include "platform/input/SdlEvents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTree.h"

namespace qh::test {
namespace {

// The real HUD and player with a bottle on a shelf within reach in front of them.
class ScriptTimingTest : public HudTest {
protected:
    ScriptTimingTest() {
        extra = [](World& w) {
            GameObject* shelf = w.CreateObject("Shelf");
            shelf->transform().SetPosition({0.0f, 0.75f, 2.0f});
            shelf->AddComponent<BoxCollider>()->size = {0.6f, 1.5f, 0.6f};
            GameObject* bottle = w.CreateObject("Bottle");
            bottle->tag = "Pick";
            bottle->transform().SetPosition({0.0f, 1.6f, 2.0f});
            bottle->AddComponent<BoxCollider>()->size = Vec3(0.2f);
            bottle->AddComponent<Rigidbody>();
        };
    }
    void HoldTheBottle() {
        Load();
        Frame(3);
        ASSERT_TRUE(ui->pickUpButton->gameObject().activeSelf());
        ui->pickUpButton->onClick.Invoke();
        ASSERT_TRUE(player->state.isHoldingItem);
        Frame(5);
    }
};

// Pressed in one frame and released in the next, the meter has not stepped yet: so for a
// player's finger, which the window's event queue delivers once the frame's time has
// begun, and so for a script's, which enters the frame at that same point.
TEST_F(ScriptTimingTest, AQuickDropTapFromAScriptThrowsWithNoPowerAsAPlayersDoes) {
    for (const bool scripted : {false, true}) {
        const char* who = scripted ? "script" : "player";
        HoldTheBottle();
        const long frame = static_cast<long>(Time::frameCount());
        if (scripted) {
            Script script;
            std::string error;
            const auto steps = nlohmann::json::array(
                {{{"frame", frame}, {"press", "dropButton"}}, {{"frame", frame + 1}, {"release", "dropButton"}}});
            ASSERT_TRUE(Script::Parse(steps, script, error)) << error;
            auto* runner = world->AddService(std::make_unique<ScriptRunner>(*world, std::move(script)));
            Frame(2);
            EXPECT_EQ(runner->failure(), "");
        } else {
            world->AddService(std::make_unique<SdlEvents>(nullptr));
            const Vec2 at = UiTree::NodeOf(ui->dropButton->gameObject()).rect.center();
            for (const Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
                SDL_Event e{};
                e.type = type;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = static_cast<int>(at.x);
                e.button.y = static_cast<int>(at.y);
                ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
                Frame();
            }
        }
        EXPECT_FALSE(player->state.isHoldingItem) << who;
        EXPECT_EQ(player->state.throwPower, 0.0f) << who;
    }
}

}  // namespace
}  // namespace qh::test
