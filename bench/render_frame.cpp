#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.inc"
#include "HeadlessGame.h"
#include "ShippedLevels.h"
#include "content/wiring/Wiring.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/RunOptions.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderService.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

// Run with SDL_VIDEODRIVER=offscreen: one frame of a furnished room at 1280×720 with four
// lights, a minimap camera in a corner and a HUD of 30 widgets and 200 characters.
namespace qh {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

int Triangles(Primitive p) { return static_cast<int>(BuildPrimitiveMesh(p).indices.size() / 3); }

void Place(World& world, const char* name, Primitive p, Vec3 position, Vec3 scale, Vec4 color,
           SurfaceTexture texture = SurfaceTexture::None) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = p;
    r->color = color;
    r->texture = texture;
}

// Returns the number of triangles in the room.
int BuildRoom(World& world) {
    int triangles = 0;
    const Vec4 wall{0.7f, 0.68f, 0.62f, 1};
    Place(world, "Floor", Primitive::Box, {0, -0.1f, 0}, {16, 0.2f, 16}, {0.5f, 0.35f, 0.2f, 1},
          SurfaceTexture::Planks);
    Place(world, "Ceiling", Primitive::Box, {0, 3.1f, 0}, {16, 0.2f, 16}, wall, SurfaceTexture::Plaster);
    Place(world, "WallN", Primitive::Box, {0, 1.5f, 8}, {16, 3, 0.2f}, wall, SurfaceTexture::Brick);
    Place(world, "WallS", Primitive::Box, {0, 1.5f, -8}, {16, 3, 0.2f}, wall, SurfaceTexture::Brick);
    Place(world, "WallE", Primitive::Box, {8, 1.5f, 0}, {0.2f, 3, 16}, wall, SurfaceTexture::Tiles);
    Place(world, "WallW", Primitive::Box, {-8, 1.5f, 0}, {0.2f, 3, 16}, wall, SurfaceTexture::Noise);
    triangles += 6 * Triangles(Primitive::Box);
    // Furniture: columns, lamps and crates until the room holds 5,000 triangles.
    const Primitive kinds[] = {Primitive::Cylinder, Primitive::Sphere, Primitive::Box, Primitive::Capsule};
    for (int i = 0; triangles < 5000; ++i) {
        const Primitive p = kinds[i % 4];
        const float x = -6.0f + static_cast<float>(i % 7) * 2.0f, z = -5.0f + static_cast<float>(i / 7) * 2.0f;
        Place(world, "Prop", p, {x, 0.6f, z}, {0.6f, 0.6f, 0.6f}, {0.3f + 0.1f * (i % 5), 0.4f, 0.5f, 1});
        triangles += Triangles(p);
    }
    Place(world, "Glass", Primitive::Quad, {0, 1.2f, 4}, {2, 1.5f, 1}, {0.6f, 0.8f, 0.9f, 0.3f});
    world.Find("Glass")->GetComponent<MeshRenderer>()->transparent = true;
    triangles += Triangles(Primitive::Quad);
    const Vec3 lamps[] = {{-4, 2.8f, -4}, {4, 2.8f, -4}, {-4, 2.8f, 4}, {4, 2.8f, 4}};
    for (Vec3 p : lamps) {
        GameObject* o = world.CreateObject("Lamp");
        o->transform().SetPosition(p);
        auto* l = o->AddComponent<Light>();
        l->color = {1.0f, 0.9f, 0.75f};
        l->range = 9;
    }
    GameObject* eye = world.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().SetPosition({0, 1.6f, -7});
    eye->transform().SetEulerAngles({10, 0, 0});
    eye->AddComponent<Camera>();
    GameObject* map = world.CreateObject("MinimapCamera");
    map->transform().SetPosition({0, 110, 0});
    map->transform().SetEulerAngles({90, 0, 0});
    auto* c = map->AddComponent<Camera>();
    c->orthographic = true;
    c->orthographicSize = 9;
    c->viewport = {0.78f, 0.62f, 0.2f, 0.35f};
    c->depth = 1;
    return triangles;
}

// 30 widgets: 20 panels and buttons, 10 labels of 20 characters each.
void BuildHud(World& world) {
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 30; ++i) {
        GameObject* o = world.CreateObject("Widget" + std::to_string(i), canvas);
        auto* r = o->AddComponent<UiRect>();
        r->anchorMin = r->anchorMax = r->pivot = Vec2(0.0f);
        r->anchoredPosition = {20.0f + static_cast<float>(i % 6) * 200.0f, 440.0f + static_cast<float>(i / 6) * 55.0f};
        r->sizeDelta = {180, 45};
        if (i < 20) {
            o->AddComponent<Image>()->color = {0.1f, 0.1f, 0.12f, 0.6f};
        } else {
            auto* t = o->AddComponent<Text>();
            t->text = "Label number " + std::to_string(i) + " ok!";
            t->text.resize(20, ' ');
            t->fontSize = 22;
        }
    }
}

struct Scene {
    World world;
    RenderService* renderer = nullptr;
    int triangles = 0;
    Scene() {
        ProcessState::ResetAll();
        Screen::SetSize(kWidth, kHeight);
        world.AddService(std::make_unique<UiSystem>(world));
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.offscreen = true;
        auto service = RenderService::Create(world, options);
        if (service) renderer = world.AddService(std::move(service));
        triangles = BuildRoom(world);
        BuildHud(world);
        for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);
    }
};

void BM_RoomFrame1280x720(benchmark::State& state) {
    Scene scene;
    if (!scene.renderer) {
        state.SkipWithError("no GL context (run with SDL_VIDEODRIVER=offscreen)");
        return;
    }
    scene.renderer->WaitForGpu();
    scene.renderer->TakeTriangleCount();
    for (auto _ : state) {
        scene.world.Frame(1.0f / 60);
        scene.renderer->WaitForGpu();
    }
    state.counters["room_triangles"] = scene.triangles;
    state.counters["drawn_triangles/frame"] = benchmark::Counter(
        static_cast<double>(scene.renderer->TakeTriangleCount()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RoomFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

// The render path alone, on an unchanged scene: it must not touch the heap.
void BM_RenderPathAllocations(benchmark::State& state) {
    Scene scene;
    if (!scene.renderer) {
        state.SkipWithError("no GL context (run with SDL_VIDEODRIVER=offscreen)");
        return;
    }
    const auto before = bench::Allocations();
    for (auto _ : state) {
        scene.renderer->OnRender();
        scene.renderer->WaitForGpu();
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RenderPathAllocations)->Unit(benchmark::kMillisecond)->UseRealTime();

// A shipped level as the game draws it, the player standing at its start: every service
// of a headless run, with the GL renderer drawing offscreen. Goal: under 6 ms on the
// 15-core machine, under 16.7 ms pinned to two cores (taskset -c 0,1, LP_NUM_THREADS=2).
void LevelFrame(benchmark::State& state, const std::string& scene) {
    bench::HeadlessGame game("qh-bench-render-level", [](RunOptions& options) {
        options.screenshotPath = options.dataDir + "/never.png";  // asks for the offscreen renderer
        options.screenshotFrame = 1L << 40;
    });
    auto* renderer = game.world.GetService<RenderService>();
    if (!renderer) {
        state.SkipWithError("no GL context (run with SDL_VIDEODRIVER=offscreen)");
        return;
    }
    game.Load(scene);
    game.Frames(30);
    renderer->WaitForGpu();
    renderer->TakeTriangleCount();
    std::vector<double> ms, submitMs;
    ms.reserve(1 << 16);
    submitMs.reserve(1 << 16);
    const auto allocationsBefore = bench::Allocations();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        game.Frame();
        const auto t1 = std::chrono::steady_clock::now();
        renderer->WaitForGpu();
        if (ms.size() < ms.capacity()) {
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            submitMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - allocationsBefore) /
                                                        static_cast<double>(state.iterations()));
    std::sort(ms.begin(), ms.end());
    std::sort(submitMs.begin(), submitMs.end());
    // The frame up to the last draw call; the rest is the rasterizer finishing the pixels.
    state.counters["submit_ms"] = submitMs.empty() ? 0.0 : submitMs[submitMs.size() / 2];
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    // The fastest frame is the least disturbed by other work on a busy machine.
    state.counters["min_ms"] = ms.empty() ? 0.0 : ms.front();
    if (!scene.empty() && std::isdigit(static_cast<unsigned char>(scene[0]))) state.counters["level"] = std::stod(scene);
    // Each light an object takes is work for every pixel it covers.
    if (renderer->queue().passCount() > 0) {
        const CameraPass& view = renderer->queue().pass(0);
        double lights = 0.0;
        for (const DrawItem& item : view.opaque) lights += item.lightCount;
        state.counters["lights/object"] = view.opaque.empty() ? 0.0 : lights / static_cast<double>(view.opaque.size());
        // Walls, floors and furniture come merged into chunks, lit by the lamps ahead of time.
        state.counters["objects"] = static_cast<double>(view.opaque.size());
        state.counters["static_chunks"] = static_cast<double>(view.chunks.size());
    }
    state.counters["drawn_triangles/frame"] = benchmark::Counter(static_cast<double>(renderer->TakeTriangleCount()) /
                                                                 static_cast<double>(state.iterations()));
}

void BM_LevelOneFrame1280x720(benchmark::State& state) { LevelFrame(state, "1"); }
BENCHMARK(BM_LevelOneFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

// The main menu: nearly the whole screen is UI (an opaque backdrop, buttons, text), so the
// frame is mostly the UI pass.
void BM_MainMenuFrame1280x720(benchmark::State& state) { LevelFrame(state, "MainMenu"); }
BENCHMARK(BM_MainMenuFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

// The largest shipped level, found when the benchmark runs.
void BM_LargestLevelFrame1280x720(benchmark::State& state) {
    const bench::ShippedLevel largest = bench::LargestShippedLevel();
    if (largest.scene.empty()) {
        state.SkipWithError("no shipped level could be read");
        return;
    }
    LevelFrame(state, largest.scene);
}
BENCHMARK(BM_LargestLevelFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace
}  // namespace qh
