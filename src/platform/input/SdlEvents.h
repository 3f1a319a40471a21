#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Service.h"

typedef struct _SDL_GameController SDL_GameController;

namespace qh {

class Window;

// Drains SDL's event queue at the start of every frame: keys to Input, fingers and the
// left mouse button to Pointers (the mouse is pointer -1), right-button drags to mouse
// look, game controllers to Gamepad, quit to Application, resizes to Screen, F11 to
// full screen. SDL's finger/mouse emulation is off, so one click is one pointer press.
class SdlEvents : public Service {
public:
    explicit SdlEvents(Window* window);
    ~SdlEvents() override;
    SdlEvents(const SdlEvents&) = delete;
    SdlEvents& operator=(const SdlEvents&) = delete;

    void OnFrameStart() override;

    // The name Input knows a key by ("left shift"), or "" for a key without one.
    static std::string KeyName(int sdlKeycode);

private:
    Vec2 MousePixels(int x, int y) const;

    Window* window_;
    std::vector<SDL_GameController*> controllers_;
};

}  // namespace qh
