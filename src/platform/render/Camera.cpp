/*
 * Picks the main camera from the shared list of enabled ones, and converts between world space and
 * screen pixels. Both directions build on pixelRect, which fits the viewport into the game's area,
 * and on the same projection and view matrices, so a projected point and the ray through its pixel
 * agree. Pixels count from the bottom-left throughout.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/render/EnabledSet.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace qh {

// The list holds raw pointers, so a dying camera must leave it; removing one that is already gone
// does nothing.
Camera::~Camera() { EnabledSet<Camera>::Remove(this); }
void Camera::OnEnable() { EnabledSet<Camera>::Add(this); }
void Camera::OnDisable() { EnabledSet<Camera>::Remove(this); }
const std::vector<Camera*>& Camera::enabledCameras() { return EnabledSet<Camera>::items(); }

Camera* Camera::main() {
    World* world = World::current();
    return world ? main(*world) : nullptr;
}

Camera* Camera::main(const World& world) {
    Camera* first = nullptr;
    for (Camera* c : enabledCameras()) {
        // The list spans all worlds, so cameras of other worlds are skipped here.
        if (&c->gameObject().world() != &world || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The flip comes after the inverse: a point 5 m ahead has z = 5 in camera space and -5 in view
    // space. The object's scale is left out.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    // Written as a negation so that NaN also falls back to 1.
    if (!(aspect > 0.0f)) aspect = 1.0f;
    if (orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::ivec4 Camera::GameArea(int screenWidth, int screenHeight) {
    const Screen::Area a = Screen::AreaOf(screenWidth, screenHeight);
    // The area's y counts from the top: on a screen 1000 high, y 100 and height 600 give a bottom
    // edge at 300.
    return {a.x, screenHeight - a.y - a.height, a.width, a.height};
}

glm::ivec4 Camera::pixelRect() const { return pixelRect(Screen::width(), Screen::height()); }

glm::ivec4 Camera::pixelRect(int screenWidth, int screenHeight) const {
    const float x0 = Clamp01(viewport.x), y0 = Clamp01(viewport.y);
    const float x1 = Clamp01(viewport.x + viewport.z), y1 = Clamp01(viewport.y + viewport.w);
    // The viewport is a part of the game's area, which is letterboxed on a portrait screen.
    const glm::ivec4 area = GameArea(screenWidth, screenHeight);
    // Edges are rounded, and sizes taken as their difference, so neighbouring viewports meet
    // without a gap: halves of a 101 pixel area are 0 to 51 and 51 to 101.
    const int px = area.x + static_cast<int>(std::lround(x0 * area.z));
    const int py = area.y + static_cast<int>(std::lround(y0 * area.w));
    const int pw = area.x + static_cast<int>(std::lround(x1 * area.z)) - px;
    const int ph = area.y + static_cast<int>(std::lround(y1 * area.w)) - py;
    return {px, py, pw > 0 ? pw : 0, ph > 0 ? ph : 0};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const glm::ivec4 r = pixelRect();
    const float aspect = r.w > 0 && r.z > 0 ? static_cast<float>(r.z) / static_cast<float>(r.w) : 1.0f;
    const Vec4 clip = projectionMatrix(aspect) * viewMatrix() * Vec4(world, 1.0f);
    // Avoids dividing by zero for a point in the plane of a perspective camera.
    const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const Vec2 ndc{clip.x / w, clip.y / w};
    // Measured along the forward axis, not as a straight line to the point. Callers need its sign:
    // behind a perspective camera, x and y come out mirrored.
    const float distance = glm::dot(world - transform().position(), transform().forward());
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (ndc.y * 0.5f + 0.5f) * r.w, distance};
}

namespace {
// The points under a screen point on the near and the far plane, with one inverse.
struct Unprojected {
    Vec3 nearPoint, farPoint;
};
Unprojected Unproject(const Camera& c, Vec2 screenPoint) {
    const glm::ivec4 r = c.pixelRect();
    const float aspect = r.w > 0 && r.z > 0 ? static_cast<float>(r.z) / static_cast<float>(r.w) : 1.0f;
    // Inverse of the mapping in WorldToScreenPoint: with r.x 100 and r.z 800, pixel 300 gives
    // -0.5. An empty rectangle yields the centre.
    const Vec2 ndc{r.z > 0 ? (screenPoint.x - r.x) / r.z * 2.0f - 1.0f : 0.0f,
                   r.w > 0 ? (screenPoint.y - r.y) / r.w * 2.0f - 1.0f : 0.0f};
    const Mat4 inverse = glm::inverse(c.projectionMatrix(aspect) * c.viewMatrix());
    const Vec4 n = inverse * Vec4(ndc, -1.0f, 1.0f), f = inverse * Vec4(ndc, 1.0f, 1.0f);
    // The inverse projection leaves w other than 1, so each point needs its own divide.
    return {Vec3(n) / n.w, Vec3(f) / f.w};
}
}  // namespace

Vec3 Camera::ScreenPointToDirection(Vec2 screenPoint) const {
    const Unprojected u = Unproject(*this, screenPoint);
    return glm::normalize(u.farPoint - u.nearPoint);
}

Vec3 Camera::ScreenPointToOrigin(Vec2 screenPoint) const {
    // Orthographic rays are parallel, so each starts at its own point on the near plane.
    return orthographic ? Unproject(*this, screenPoint).nearPoint : transform().position();
}

}  // namespace qh
