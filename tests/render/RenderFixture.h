#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace qh {

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

// A small room drawn offscreen: a grey floor and back wall, a light near the camera and
// a camera at the room's front looking in (+z).
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 240;

    void SetUp() override {
        ProcessState::ResetAll();
        RenderSettings::ResetToDefaults();
        Screen::SetSize(kWidth, kHeight);
    }

    RenderService& Renderer() {
        if (!renderer_) {
            WindowOptions options;
            options.width = kWidth;
            options.height = kHeight;
            options.offscreen = true;
            options.gles = useGles;
            auto service = RenderService::Create(world, options);
            if (!service) ADD_FAILURE() << "no offscreen GL context";
            renderer_ = world.AddService(std::move(service));
        }
        return *renderer_;
    }

    GameObject* Shape(const char* name, Primitive p, Vec3 position, Vec3 scale, Vec4 color) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        o->transform().SetLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->primitive = p;
        r->color = color;
        return o;
    }

    void BuildRoom() {
        Shape("Floor", Primitive::Box, {0, -0.1f, 4}, {10, 0.2f, 12}, Vec4(0.6f, 0.6f, 0.6f, 1));
        Shape("BackWall", Primitive::Box, {0, 2, 8}, {10, 4, 0.2f}, Vec4(0.6f, 0.6f, 0.6f, 1));
        GameObject* lamp = world.CreateObject("Lamp");
        lamp->transform().SetPosition({0, 3, 2});
        light = lamp->AddComponent<Light>();
        light->intensity = 1.5f;
        light->range = 14;
        cameraObject = world.CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform().SetPosition({0, 1.5f, -2});
        camera = cameraObject->AddComponent<Camera>();
        camera->clearColor = Vec4(0, 0, 0, 1);
    }

    // A HUD like the game's: a canvas with a red stamina bar at the top-left and a label.
    // Call before the renderer is made so the UI builds its draw list first.
    void BuildHud() {
        world.AddService(std::make_unique<UiSystem>(world));
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto place = [&](const char* name, Vec2 topLeft, Vec2 size) {
            GameObject* o = world.CreateObject(name, canvas);
            auto* r = o->AddComponent<UiRect>();
            r->anchorMin = r->anchorMax = r->pivot = Vec2(0.0f);
            r->anchoredPosition = topLeft;
            r->sizeDelta = size;
            return o;
        };
        // Reference units are 1280×720; on 320×240 the canvas scale is 0.25.
        place("staminaBar", {0, 0}, {400, 80})->AddComponent<Image>()->color = Vec4(1, 0, 0, 1);
        place("hintText", {0, 600}, {1280, 120})->AddComponent<Text>()->text = "Find the key";
    }

    // Draws one frame and reads it back.
    void Draw() {
        Renderer();
        world.Frame(1.0f / 60.0f);
        int w = 0, h = 0;
        ASSERT_TRUE(Renderer().ReadPixels(pixels, w, h));
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
    }

    // Draws one frame with `list` as the UI, its glyphs read from a 4×1 atlas whose left half
    // is covered and right half empty. The list must outlive the frames drawn with it.
    void DrawUiOverlay(const UiDrawList& list) {
        halfCoveredAtlas_.width = 4;
        halfCoveredAtlas_.height = 1;
        halfCoveredAtlas_.alpha = {255, 255, 0, 0};
        halfCoveredAtlas_.version = 1;
        Renderer().SetUiOverlay(&list, &halfCoveredAtlas_);
        Draw();
    }

    // A pixel by GL's convention (bottom-left origin), as Camera::WorldToScreenPoint gives.
    Rgb At(int x, int yFromBottom) const {
        const size_t i = (static_cast<size_t>(kHeight - 1 - yFromBottom) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Rgb AtScreenPoint(Vec3 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // What the main camera shows at a world point.
    Rgb Sees(Vec3 world) const { return AtScreenPoint(camera->WorldToScreenPoint(world)); }

    // Ends the run the way the game does: services and objects go with their world.
    void CloseWorld() { worldHolder_.reset(); }

private:
    std::unique_ptr<World> worldHolder_ = std::make_unique<World>();

protected:
    World& world = *worldHolder_;
    bool useGles = false;  // set before the first Draw
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
    std::vector<std::uint8_t> pixels;

private:
    RenderService* renderer_ = nullptr;
    FontAtlas halfCoveredAtlas_;
};

}  // namespace qh
