/*
 * Keeps the ambient colour and fog in file-local globals shared by all cameras; SceneRenderer
 * reads them while setting up a pass.
 */
#include "platform/render/RenderSettings.h"

namespace qh {
namespace {
constexpr Vec3 kDefaultAmbient{0.16f, 0.17f, 0.20f};
constexpr Vec3 kDefaultFog{0.07f, 0.08f, 0.10f};
constexpr float kDefaultFogDensity = 0.045f;

Vec3 g_ambient = kDefaultAmbient;
Vec3 g_fog = kDefaultFog;
float g_fogDensity = kDefaultFogDensity;
}  // namespace

Vec3 RenderSettings::ambientColor() { return g_ambient; }
void RenderSettings::SetAmbientColor(Vec3 color) { g_ambient = color; }
Vec3 RenderSettings::fogColor() { return g_fog; }
void RenderSettings::SetFogColor(Vec3 color) { g_fog = color; }
float RenderSettings::fogDensity() { return g_fogDensity; }
// The renderer squares the density, which would lose the sign: without this clamp -0.1 would fog
// just like 0.1.
void RenderSettings::SetFogDensity(float density) { g_fogDensity = density < 0.0f ? 0.0f : density; }

void RenderSettings::ResetToDefaults() {
    g_ambient = kDefaultAmbient;
    g_fog = kDefaultFog;
    g_fogDensity = kDefaultFogDensity;
}

}  // namespace qh
