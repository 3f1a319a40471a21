/*
 * Feeds hand-built SDL events, window changes and a virtual controller through SDL's own queue and
 * checks what the rest of the platform layer sees. A test pushes events and then calls Frame(), in
 * which the SdlEvents service drains the queue and passes the events on to input, pointers, UI,
 * screen size, the quit flag or the settings store. Nothing arrives until that frame runs. Much of
 * the result is static, process-wide state, so the fixture resets it before and after each test.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/Pointers.h"
#include "platform/input/SdlEvents.h"
#include "platform/render/Window.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace qh {
namespace {

// Reads input state during a frame's Update, as game code does.
struct DuringUpdate : Component {
    // Must be set before the first frame, because calling an empty std::function throws.
    std::function<void()> read;
    void Update() override { read(); }
};

// The pump against SDL's real queue on an offscreen window, delivering into the real UI.
class EventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        WindowOptions options;
        options.width = 640;
        options.height = 480;
        options.offscreen = true;
        window = Window::Open(options);
        // A fatal failure in SetUp also skips the test body, so no test runs without a window.
        ASSERT_TRUE(window);
        world = std::make_unique<World>();
        ui = world->AddService(std::make_unique<UiSystem>(*world));
        world->AddService(std::make_unique<SdlEvents>(window.get()));
        // Opening the window queues events of its own; dropping them leaves only what the test
        // pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The event service holds a bare pointer to the window, so the world has to go first.
        world.reset();
        window.reset();
        ProcessState::ResetAll();
        // The window changed the static screen size, so tests that run later in this process get
        // 1280 × 720 back.
        Screen::SetSize(1280, 720);
    }

    // NewFrame comes first so that the last frame's press and release edges end before new events
    // come in. After the call, GetKeyDown and GetKeyUp still answer for the frame just run.
    void Frame() {
        Input::NewFrame();
        world->Frame(1.0f / 60.0f);
    }
    // SDL copies the event into its queue, so a temporary will do. It returns 1 when the event was
    // queued, 0 when a filter dropped it and a negative value on error.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // For motion, state is a mask of the buttons held during the move, not a single button number.
    static SDL_Event Motion(Uint32 state, int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = state;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        return e;
    }
    // Touch positions run from 0 to 1 across the window, unlike the pixels of mouse events.
    static SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // A button over the screen's top-left: on 640×480 the canvas scale is 0.5, so
    // 640×360 reference units are 320×180 pixels.
    Button* AddButton(int* clicks) {
        GameObject* canvas = world->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* o = world->CreateObject("Button", canvas);
        auto* r = o->AddComponent<UiRect>();
        r->anchorMin = r->anchorMax = r->pivot = Vec2(0.0f);
        r->sizeDelta = {640, 360};
        auto* b = o->AddComponent<Button>();
        // The listener keeps the pointer, so the counter has to outlive each frame in which the
        // button can be clicked.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    UiSystem* ui = nullptr;
};

TEST_F(EventPumpTest, KeysArriveUnderTheirLowercaseNames) {
    const std::pair<SDL_Keycode, const char*> keys[] = {
        {SDLK_ESCAPE, "escape"},
        {SDLK_SPACE, "space"},
        {SDLK_w, "w"},
        {SDLK_a, "a"},
        {SDLK_s, "s"},
        {SDLK_d, "d"},
        {SDLK_UP, "up"},
        {SDLK_DOWN, "down"},
        {SDLK_LEFT, "left"},
        {SDLK_RIGHT, "right"},
        {SDLK_LSHIFT, "left shift"},
        {SDLK_RETURN, "return"},
    };
    for (auto [key, name] : keys) {
        SCOPED_TRACE(name);
        Push(Key(SDL_KEYDOWN, key));
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(name));
        EXPECT_TRUE(Input::GetKey(name));
        SDL_Event repeat = Key(SDL_KEYDOWN, key);
        // SDL marks auto-repeat with this field and otherwise sends the same key-down event.
        repeat.key.repeat = 1;
        Push(repeat);
        Frame();
        EXPECT_FALSE(Input::GetKeyDown(name)) << "auto-repeat is not a new press";
        EXPECT_TRUE(Input::GetKey(name));
        // Letting go before the next round means no key is still held when the next name is
        // checked.
        Push(Key(SDL_KEYUP, key));
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(name));
        EXPECT_FALSE(Input::GetKey(name));
    }
}

TEST_F(EventPumpTest, QuitAndResizeReachTheApplication) {
    // The new size reaches Screen through the queue, so it shows only after the next frame.
    SDL_SetWindowSize(window->handle(), 800, 600);
    Frame();
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_FALSE(Application::quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(EventPumpTest, AMouseClickIsOnePressEvenWithItsTouchTwin) {
    int clicks = 0;
    Button* button = AddButton(&clicks);
    // One frame first, so the button is laid out before the press arrives.
    Frame();
    // What SDL delivers for one desktop click when mouse→touch emulation is on elsewhere.
    Push(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f));
    // The twin touch lands at 0.1 · 640 = 64 and 0.1 · 480 = 48, also on the button. Were it not
    // ignored, it would act as a second pointer there.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 60, 50));
    Frame();
    EXPECT_TRUE(button->pressed());
    Push(Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f));
    Push(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 50));
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->pressed());

    // A real finger, in normalized window coordinates, presses too.
    Push(Finger(SDL_FINGERDOWN, 1, 7, 0.25f, 0.2f));
    // Down and up within a single frame still make a click. The finger is at 0.25 · 640 = 160 and
    // 0.2 · 480 = 96, inside the 320 × 180 button.
    Push(Finger(SDL_FINGERUP, 1, 7, 0.25f, 0.2f));
    Frame();
    EXPECT_EQ(clicks, 2);
    // Released outside the button: no click; and the right button never presses.
    Push(Finger(SDL_FINGERDOWN, 1, 8, 0.25f, 0.2f));
    Push(Finger(SDL_FINGERMOTION, 1, 8, 0.9f, 0.9f));
    Push(Finger(SDL_FINGERUP, 1, 8, 0.9f, 0.9f));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 60, 50));
    Push(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 60, 50));
    Frame();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ui->HandlerAt({60, 50}), button) << "the button is where the click landed";
}

TEST_F(EventPumpTest, RightButtonDragIsMouseLookAndLeftDragIsNot) {
    Push(Motion(SDL_BUTTON_RMASK, 100, 100, 12, -5));
    Push(Motion(SDL_BUTTON_RMASK, 112, 95, 3, 2));
    Push(Motion(SDL_BUTTON_LMASK, 115, 97, 40, 40));
    Push(Motion(0, 155, 137, 9, 9));
    Vec2 look{0.0f};
    // Reads the sum of the frame's right-button moves: 12 + 3 = 15 and -5 + 2 = -3. The left drag
    // of 40 and the move with no button held add nothing.
    world->CreateObject("Reader")->AddComponent<DuringUpdate>()->read = [&] { look = Pointers::mouseLookDelta(); };
    Frame();
    EXPECT_EQ(look, Vec2(15, -3));
}

TEST_F(EventPumpTest, GameControllerSticksAndSouthButton) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    Frame();  // the pump opens the new controller
    // SDL finds a joystick by instance id only once it is open, so null here would mean that the
    // pump had not opened the controller.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL counts stick y downwards and Gamepad counts it upwards, so full up reads as 1 and the
    // right stick's 16384 reads as about -0.5. The x axes keep their sign.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, -16384);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTY, 16384);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    bool jumpDown = false;
    world->CreateObject("Reader")->AddComponent<DuringUpdate>()->read = [&] {
        jumpDown = Gamepad::GetSouthButtonDown();
    };
    Frame();
    EXPECT_NEAR(Gamepad::GetAxis(Gamepad::Stick::LeftX), 1.0f, 1e-3f);
    EXPECT_NEAR(Gamepad::GetAxis(Gamepad::Stick::LeftY), 1.0f, 1e-3f);
    EXPECT_NEAR(Gamepad::GetAxis(Gamepad::Stick::RightX), -0.5f, 0.1f);
    EXPECT_NEAR(Gamepad::GetAxis(Gamepad::Stick::RightY), -0.5f, 0.1f);
    EXPECT_TRUE(jumpDown);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    Frame();
    EXPECT_FALSE(Gamepad::GetSouthButton());
    SDL_JoystickDetachVirtual(index);
    // A last frame lets the pump handle the removal while the world still exists.
    Frame();
}

TEST_F(EventPumpTest, GoingToTheBackgroundSavesTheSettingsAtOnce) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/qh-background-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    auto* store = world->AddService(std::make_unique<SettingsStore>(dir.string()));
    store->SetInt("CompletedLevels", 1);
    Frame();  // the first change is written at once; later ones wait about a second
    ASSERT_TRUE(store->Flush());
    // Comes right after a write, so it would normally wait. With no Flush this time, only the
    // background event can bring the 2 to disk before the file is read.
    store->SetInt("CompletedLevels", 2);
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    Push(e);
    Frame();
    std::ifstream in(dir / "settings.json");
    const auto onDisk = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(onDisk["ints"]["CompletedLevels"], 2);
    // The store goes before its directory is deleted; the reset in TearDown then finds nothing
    // left to do.
    world.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qh
