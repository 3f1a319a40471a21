/*
 * Translates SDL events into calls on the engine's input classes, once per frame. OnFrameStart
 * empties the queue and sends each event to a case that converts its units, names or axis
 * direction before passing it on. The constructor starts the SDL subsystems this needs, and
 * controllers are opened and closed as their device events arrive. The window may be null; the
 * cases that use it check first.
 */
#include "platform/input/SdlEvents.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/Pointers.h"
#include "platform/render/Window.h"
#include "platform/settings/SettingsStore.h"

namespace qh {
namespace {

// Keeps finger ids clear of the mouse's -1.
int PointerId(SDL_FingerID finger) { return static_cast<int>(finger & 0x3fffffff); }

// SDL gives finger positions as fractions of the window, so x = 0.5 on a screen 1080 pixels wide
// becomes 540.
Vec2 FingerPixels(const SDL_TouchFingerEvent& f) {
    return {f.x * static_cast<float>(Screen::width()), f.y * static_cast<float>(Screen::height())};
}

// A Sint16 reaches one step further down than up: 32767 gives exactly 1, but -32768 would give
// slightly less than -1 without the max.
float StickValue(Sint16 raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

void ControllerAxis(const SDL_ControllerAxisEvent& e) {
    const float v = StickValue(e.value);
    // Trigger axes have no Gamepad stick and end in the default case.
    switch (e.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            Gamepad::SetAxis(Gamepad::Stick::LeftX, v);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            Gamepad::SetAxis(Gamepad::Stick::LeftY, -v);
            break;  // SDL's y points down
        case SDL_CONTROLLER_AXIS_RIGHTX:
            Gamepad::SetAxis(Gamepad::Stick::RightX, v);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            Gamepad::SetAxis(Gamepad::Stick::RightY, -v);
            break;
        default:
            break;
    }
}

void ControllerButton(Uint8 button, bool down) {
    using B = Gamepad::Button;
    // Matches by SDL's button constants; the D-pad and other buttons without a Gamepad counterpart
    // are ignored.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            Gamepad::SetButton(B::South, down);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            Gamepad::SetButton(B::East, down);
            break;
        case SDL_CONTROLLER_BUTTON_X:
            Gamepad::SetButton(B::West, down);
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            Gamepad::SetButton(B::North, down);
            break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            Gamepad::SetButton(B::LeftShoulder, down);
            break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            Gamepad::SetButton(B::RightShoulder, down);
            break;
        case SDL_CONTROLLER_BUTTON_BACK:
            Gamepad::SetButton(B::Back, down);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            Gamepad::SetButton(B::Start, down);
            break;
        default:
            break;
    }
}

}  // namespace

SdlEvents::SdlEvents(Window* window) : window_(window) {
    // With either emulation on, SDL would add a synthetic event to a real one, and a single press
    // would reach Pointers twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // An offscreen or unfocused window would otherwise get no controller events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // A failure is only logged, so the game still starts and simply gets no pad input.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        Debug::LogWarning(std::string("input: no game controller support: ") + SDL_GetError());
}

SdlEvents::~SdlEvents() {
    // The controllers are closed first because quitting the subsystem may release what their
    // handles point to.
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

std::string SdlEvents::KeyName(int sdlKeycode) {
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
    // SDL's "Left Shift" becomes "left shift", the spelling Input is asked for. The cast to
    // unsigned char is needed because tolower is undefined for negative values, which the bytes of
    // non-ASCII key names can be.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The conversion is a pure scale without an offset, so it serves relative movement as well as
// positions.
Vec2 SdlEvents::MousePixels(int x, int y) const {
    // Mouse events count window points; on a high-DPI screen a point is several pixels.
    Vec2 scale{1.0f};
    if (window_) {
        const glm::ivec2 points = window_->pointSize();
        // A window of 1280x720 points on a 2560x1440 screen gives a scale of 2, so a click at
        // (100, 50) lands at (200, 100). A window reporting zero points keeps the scale of 1 and
        // avoids a division by zero.
        if (points.x > 0 && points.y > 0) scale = Vec2(Screen::width(), Screen::height()) / Vec2(points);
    }
    return Vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
}

// Input::NewFrame has to run earlier in the frame than this, or it would wipe the key edges set
// here.
void SdlEvents::OnFrameStart() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            // A phone may stop the app without a word once it is in the background.
            case SDL_APP_WILLENTERBACKGROUND:
                if (SettingsStore* store = SettingsStore::current()) store->Flush();
                break;
            case SDL_WINDOWEVENT:
                // SIZE_CHANGED is also sent when the program itself resizes the window, unlike
                // SDL's RESIZED event.
                if (window_ && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_->SyncScreenSize();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A key held down keeps sending KEYDOWN; without this test a held F11 would flip
                // full screen again and again.
                if (e.key.repeat) break;
                const bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.keysym.sym == SDLK_F11 && window_) window_->ToggleFullscreen();
                const std::string name = KeyName(e.key.keysym.sym);
                // F11 is also passed on as an ordinary key. Keys without a name are dropped, as
                // they would all share the empty one.
                if (!name.empty()) Input::SetKey(name, down);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // The right button sends no pointer press; it matters only as a state flag during
                // motion below.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    Pointers::Down(Pointers::kMouse, MousePixels(e.button.x, e.button.y));
                else
                    Pointers::Up(Pointers::kMouse, MousePixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // The two tests are independent: with both buttons held, one motion drags the
                // pointer and turns the view. Motion with neither held is ignored, so there is no
                // hover.
                if (e.motion.state & SDL_BUTTON_LMASK)
                    Pointers::Move(Pointers::kMouse, MousePixels(e.motion.x, e.motion.y));
                if (e.motion.state & SDL_BUTTON_RMASK) Pointers::MouseLook(MousePixels(e.motion.xrel, e.motion.yrel));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, already counted
                const int id = PointerId(e.tfinger.fingerId);
                const Vec2 px = FingerPixels(e.tfinger);
                if (e.type == SDL_FINGERDOWN)
                    Pointers::Down(id, px);
                else if (e.type == SDL_FINGERUP)
                    Pointers::Up(id, px);
                else
                    Pointers::Move(id, px);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // For an added device, which is a device index, while on removal it is an instance
                // id. SDL sends controller input only for opened controllers; one that fails to
                // open is not stored.
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // The handle is closed while the iterator is still valid. Erasing invalidates it,
                // so the loop must end there.
                for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                        SDL_GameControllerClose(*it);
                        controllers_.erase(it);
                        break;
                    }
                break;
            case SDL_CONTROLLERAXISMOTION:
                // The event's controller id is not used: all open pads write the same Gamepad
                // state, and the latest event wins.
                ControllerAxis(e.caxis);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                ControllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            default:
                break;
        }
    }
}

}  // namespace qh
