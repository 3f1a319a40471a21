/*
 * Measures what the UI costs per frame and how often it allocates, with a HUD built once per
 * benchmark outside the timed loop. One benchmark changes a slider so that the draw list must be
 * rebuilt, one runs the UI's frame hooks with nothing changed, and one runs a whole world frame.
 * The replaced global operator new feeds a shared counter, and each loop adds up the counter's
 * difference around the calls it measures.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "platform/core/Application.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchPad.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace {
// Only ever grows; readers take the difference of two readings. It is a plain integer, so
// allocations on several threads at once would race on it.
std::size_t g_allocations = 0;
}

// Replaces the global operator new for the whole program, so allocations inside library containers
// count too. The default new[] forwards here as well. A zero size asks malloc for 1 byte, because
// malloc(0) may return null, which would be taken for a lack of memory.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so it must go back through free; the sized
// form has to match as well.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace qh {
namespace {

// The in-game HUD: 30 widgets and 200 characters of text.
struct Hud {
    Hud() {
        Screen::SetSize(1280, 720);
        ui = world.AddService(std::make_unique<UiSystem>(world));
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        int n = 0;
        // Makes an object with a UiRect and counts it in n; the canvas itself is not counted.
        // Without a parent the object goes under the canvas. Anchors and pivot are all zero, so a
        // position is an offset from the parent's zero corner and sizeDelta is the full size.
        auto place = [&](const char* name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
            GameObject* o = world.CreateObject(name, parent ? parent : canvas);
            auto* r = o->AddComponent<UiRect>();
            r->anchorMin = r->anchorMax = r->pivot = Vec2(0.0f);
            r->anchoredPosition = at;
            r->sizeDelta = size;
            ++n;
            return o;
        };
        place("LookArea", {640, 0}, {640, 720})->AddComponent<TouchPad>();
        place("Joystick", {80, 480}, {120, 120})->AddComponent<Joystick>();
        const char* labels[] = {"Run", "Jump", "Drop", "Open", "Unlock", "Hide", "Leave", "Eat", "Use", "Pause"};
        for (int i = 0; i < 10; ++i) {
            // Two columns by five rows; i / 2 is an integer division. Button 7 has column 1 and
            // row 3, so it sits at x = 1130, y = 420.
            GameObject* b = place("Button", {1000.0f + (i % 2) * 130.0f, 60.0f + (i / 2) * 120.0f}, {120, 100});
            b->AddComponent<Image>()->color = {0.2f, 0.2f, 0.2f, 0.8f};
            b->AddComponent<Button>();
            Text* t = place("Label", {0, 0}, {120, 100}, b)->AddComponent<Text>();
            t->text = labels[i];
            t->fontSize = 24;
        }
        for (int i = 0; i < 3; ++i) {
            // Each pass overwrites stamina, so the slider that the benchmark moves later is the
            // last one, at y = 120.
            stamina = place("Slider", {40, 40.0f + i * 40.0f}, {300, 20})->AddComponent<Slider>();
            stamina->showHandle = false;
            stamina->SetValue(0.5f);
        }
        place("MuteToggle", {400, 40}, {40, 40})->AddComponent<Toggle>();
        Image* meter = place("PowerMeter", {600, 300}, {80, 80})->AddComponent<Image>();
        meter->fillMethod = Image::Radial360;
        meter->SetFillAmount(0.4f);
        place("KeyIndicator", {400, 100}, {48, 48})->AddComponent<Image>();
        Text* tasks = place("TasksText", {340, 160}, {600, 160})->AddComponent<Text>();
        tasks->text = "Найдите ключ от кабинета директора, откройте замок и выберитесь через главный вход.";
        Text* food = place("FoodCountText", {400, 220}, {60, 40})->AddComponent<Text>();
        food->text = "3";
        Text* hint = place("HintText", {340, 620}, {600, 60})->AddComponent<Text>();
        hint->text = "Hide under the bed when she comes. Throw a bottle to break the glass. Quiet.";
        // Counts code points, not bytes, since a Cyrillic letter takes two bytes in UTF-8. The
        // inner loop has no step of its own for i: NextCodepoint moves it on.
        for (Text* t : world.FindComponents<Text>())
            for (std::size_t i = 0; i < t->text.size(); ++chars) NextCodepoint(t->text, i);
        widgets = n;
        // One frame runs here so that first-frame work stays out of the measurements.
        world.Frame(1.0f / 60.0f);
    }
    World world;
    // Both pointers refer to objects held by the world and are valid only as long as this Hud.
    UiSystem* ui = nullptr;
    Slider* stamina = nullptr;
    int widgets = 0;
    std::size_t chars = 0;
};

void BM_BuildHudDrawList(benchmark::State& state) {
    Hud hud;
    float v = 0.0f;
    std::size_t allocations = 0;
    for (auto _ : state) {
        // Steps by 0.01 and returns to 0 once past 0.9, so every iteration sets a value different
        // from the one before.
        v = v > 0.9f ? 0.0f : v + 0.01f;
        hud.stamina->SetValue(v);  // one change: the whole list is rebuilt
        // Read after SetValue, so the allocation count covers Refresh alone, while the measured
        // time includes both calls.
        const std::size_t before = g_allocations;
        hud.ui->Refresh();
        allocations += g_allocations - before;
        benchmark::DoNotOptimize(hud.ui->drawList().vertices.data());
    }
    state.counters["widgets"] = hud.widgets;
    state.counters["chars"] = static_cast<double>(hud.chars);
    state.counters["vertices"] = static_cast<double>(hud.ui->drawList().vertices.size());
    state.counters["batches"] = static_cast<double>(hud.ui->drawList().batches.size());
    state.counters["allocs/iter"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildHudDrawList);

void BM_UnchangedUiFrame(benchmark::State& state) {
    Hud hud;
    // The version left by the Hud's own frame; the check after the loop compares against it.
    const std::uint64_t version = hud.ui->drawList().version;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = g_allocations;
        hud.ui->OnFrameStart();
        hud.ui->OnAfterLateUpdate(1.0f / 60.0f);
        allocations += g_allocations - before;
    }
    // If the list was rebuilt, the figures would not describe an unchanged frame, so the run is
    // reported as an error.
    if (hud.ui->drawList().version != version) state.SkipWithError("the draw list was rebuilt");
    state.counters["allocs/iter"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UnchangedUiFrame);

// Unlike the benchmark above, this goes through World::Frame, so the cost of the rest of the frame
// is included.
void BM_UnchangedWorldFrameWithHud(benchmark::State& state) {
    Hud hud;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = g_allocations;
        hud.world.Frame(1.0f / 60.0f);
        allocations += g_allocations - before;
    }
    state.counters["allocs/iter"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UnchangedWorldFrameWithHud);

}  // namespace
}  // namespace qh
