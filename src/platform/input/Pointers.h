#pragma once
#include "platform/core/Math.h"

namespace qh {

// Where pointer events go: the UI system routes each one to a widget.
class PointerRouter {
public:
    virtual ~PointerRouter() = default;
    virtual void PointerDown(int id, Vec2 px) = 0;
    virtual void PointerMove(int id, Vec2 px) = 0;
    virtual void PointerUp(int id, Vec2 px) = 0;
};

// Fingers and the mouse, in screen pixels with the origin at the top left, y down.
// Id -1 is the mouse; fingers use their own ids. The window's event pump and the
// automation feed these; every event goes straight to the router.
class Pointers {
public:
    static constexpr int kMouse = -1;

    static void Down(int id, Vec2 px);
    static void Move(int id, Vec2 px);
    static void Up(int id, Vec2 px);

    // Mouse movement while the right button is held, in pixels (y down). Summed over the
    // frame; reads as zero in any later frame.
    static void MouseLook(Vec2 delta);
    static Vec2 mouseLookDelta();

    static void SetRouter(PointerRouter* router);
    static PointerRouter* router();
};

}  // namespace qh
