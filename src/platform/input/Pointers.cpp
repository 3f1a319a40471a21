/*
 * Hands pointer events straight to the installed router and sums mouse look movement for the
 * current frame. The sum carries the frame it belongs to, so a stale one reads as zero without
 * being cleared.
 */
#include "platform/input/Pointers.h"

#include <cstdint>

#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"

namespace qh {
namespace {
// Borrowed, and kept across a process reset. While it is null, pointer events are dropped.
PointerRouter* g_router = nullptr;
Vec2 g_look{0.0f};
std::int64_t g_lookFrame = -1;
// Starts afresh with the process (ProcessState::ResetAll).
const bool kResets = ProcessState::OnReset([] {
    g_look = Vec2(0.0f);
    g_lookFrame = -1;
});
}  // namespace

void Pointers::Down(int id, Vec2 px) {
    if (g_router) g_router->PointerDown(id, px);
}
void Pointers::Move(int id, Vec2 px) {
    if (g_router) g_router->PointerMove(id, px);
}
void Pointers::Up(int id, Vec2 px) {
    if (g_router) g_router->PointerUp(id, px);
}

void Pointers::MouseLook(Vec2 delta) {
    // The first movement of a frame discards the old sum.
    if (g_lookFrame != Time::frameCount()) {
        g_look = Vec2(0.0f);
        g_lookFrame = Time::frameCount();
    }
    g_look += delta;
}

Vec2 Pointers::mouseLookDelta() { return g_lookFrame == Time::frameCount() ? g_look : Vec2(0.0f); }

void Pointers::SetRouter(PointerRouter* router) { g_router = router; }
PointerRouter* Pointers::router() { return g_router; }

}  // namespace qh
