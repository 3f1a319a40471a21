#include "content/wiring/Wiring.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Registry.h"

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

void InstallRenderServices(World&, const RunOptions&) {}

}  // namespace qh
