/*
 * Gives each UI test its own world, and cleans the process-wide input and screen state both before
 * and after it, so tests can run in any order. A test places widgets on the canvas, sends touches
 * through Pointers, and runs Frame when it needs the draw list or deferred work brought up to
 * date.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/wiring/Wiring.h"
#include "platform/core/Application.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/input/CrossPlatformInput.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/Pointers.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace qh::test {

inline void ResetInputState() {
    RegisterInputNames();
    ProcessState::ResetAll();
}

// A headless world with the UI system and one canvas at the reference resolution, where
// reference units are pixels. Widgets are placed by their top-left corner.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        ResetInputState();
        Screen::SetSize(1280, 720);
        world = std::make_unique<World>();
        ui = world->AddService(std::make_unique<UiSystem>(*world));
        canvas = world->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    ~UiFixture() override {
        // The world goes first, so whatever its teardown leaves in the shared state is cleared by
        // the reset.
        world.reset();
        ResetInputState();
        Screen::SetSize(1280, 720);
    }

    GameObject* Place(const std::string& name, Vec2 topLeft, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = world->CreateObject(name, parent ? parent : canvas);
        auto* r = o->AddComponent<UiRect>();
        // With anchors and pivot at zero, anchoredPosition is the offset between the parent's
        // top-left corner and this one's.
        r->anchorMin = r->anchorMax = r->pivot = Vec2(0.0f);
        r->anchoredPosition = topLeft;
        r->sizeDelta = size;
        return o;
    }
    template <class T>
    T* PlaceWidget(const std::string& name, Vec2 topLeft, Vec2 size, GameObject* parent = nullptr) {
        return Place(name, topLeft, size, parent)->AddComponent<T>();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world->Frame(1.0f / 60.0f);
    }
    // Handlers run inside these calls, so a test can check its counters without a frame.
    static void Tap(Vec2 p, int id = 0) {
        Pointers::Down(id, p);
        Pointers::Up(id, p);
    }

    std::unique_ptr<World> world;
    // Owned by the world, like canvas.
    UiSystem* ui = nullptr;
    GameObject* canvas = nullptr;
};

}  // namespace qh::test
