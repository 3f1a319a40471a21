/*
 * Registers what a scene needs to be drawn and picks the render service for the run. There are
 * three outcomes: a window with its event pump, an offscreen renderer for a screenshot, or a null
 * service that draws nothing. A renderer that cannot be created also ends in the null service, so
 * the world gets a render service on every path.
 */
#include <memory>

#include "content/wiring/Wiring.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/input/SdlEvents.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderService.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace qh {

void RegisterRenderTypes() {
    Registry::Register<MeshRenderer>("MeshRenderer")
        .Field("textureScale", &MeshRenderer::textureScale)
        .Field("transparent", &MeshRenderer::transparent)
        .Field("castsNoLight", &MeshRenderer::castsNoLight)
        .Field("emissive", &MeshRenderer::emissive);
    Registry::Register<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);
    Registry::Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("depth", &Camera::depth)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("replacesMainView", &Camera::replacesMainView)
        .Field("cullingMask", &Camera::cullingMask);
}

// Windowed: a window, its event pump and the GL renderer. Headless: nothing is drawn,
// unless a screenshot was asked for; then an offscreen context draws every frame.
void InstallRenderServices(World& world, const RunOptions& options) {
    const ScreenshotRequest screenshot{options.screenshotPath, options.screenshotFrame};
    WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.offscreen = options.headless;
    // Set before a service is chosen, so both kinds of headless run start with the requested size.
    if (options.headless) Screen::SetSize(options.width, options.height);
    // Skipped only when headless without a screenshot path, so such a run never tries to create a
    // GL context.
    if (!options.headless || !screenshot.path.empty()) {
        if (auto renderer = RenderService::Create(world, window, screenshot)) {
            // Must come before the move below, which leaves renderer empty; the event pump needs
            // the address of its window.
            if (!options.headless) world.AddService(std::make_unique<SdlEvents>(&renderer->window()));
            world.AddService(std::move(renderer));
            return;
        }
        // Being headless here implies that a screenshot was asked for, since otherwise this block
        // is not entered. That is why the message can speak of one.
        Debug::LogError(options.headless ? "screenshot: no offscreen GL context, nothing will be written"
                                         : "render: no window, the game runs without a display");
    }
    // Reached by a plain headless run and by a failed Create.
    world.AddService(std::make_unique<NullRenderService>(world));
}

}  // namespace qh
