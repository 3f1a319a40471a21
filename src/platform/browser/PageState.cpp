/*
 * Answers the page's questions about the running game as JSON text. ExposeToPage stores the world
 * and the state function; the two exported functions then read them on each call and answer "null"
 * until they are set. Both write into the same string, so one call overwrites the other's answer.
 */
#ifdef __EMSCRIPTEN__
#include "platform/browser/PageState.h"

#include <emscripten/emscripten.h>

#include <cstdio>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiRect.h"

namespace qh {
namespace {
// Borrowed, not owned: the world must outlive the page's last question about a rectangle.
World* g_world = nullptr;
std::function<std::string()> g_state;
std::string g_answer;
}  // namespace

void ExposeToPage(World& world, std::function<std::string()> state) {
    g_world = &world;
    g_state = std::move(state);
}

}  // namespace qh

// Each answer stays valid until the next call; the page copies it into a JS string at once.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qh_state_json() {
    qh::g_answer = qh::g_state ? qh::g_state() : std::string("null");
    return qh::g_answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* qh_widget_rect(const char* name) {
    qh::g_answer = "null";
    if (!qh::g_world) return qh::g_answer.c_str();
    for (const auto& o : qh::g_world->objects()) {
        if (o->destroyed() || !o->activeInHierarchy() || o->name != name) continue;
        // A matching object without a UiRect does not end the search; a later one of the same name
        // may still answer.
        if (const auto* rect = o->GetComponent<qh::UiRect>()) {
            const qh::Rect r = rect->screenRect();
            char text[128];
            std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f,\"width\":%.1f,\"height\":%.1f}", r.x, r.y,
                          r.width, r.height);
            qh::g_answer = text;
            break;
        }
    }
    return qh::g_answer.c_str();
}
#endif
