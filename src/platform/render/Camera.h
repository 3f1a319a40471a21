#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace qh {

class World;

// A view into the scene. The main camera is the active one on an object tagged
// "MainCamera" (else the first enabled). Other active cameras draw after it into their
// viewports in ascending depth (the minimap); an active camera with replacesMainView
// takes the whole screen instead of the main camera (a hiding place's view).
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.05f, farClip = 200.0f;
    Vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // normalized x, y, w, h from bottom-left
    int depth = 0;
    Vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in metres
    bool replacesMainView = false;
    int cullingMask = ~0;  // bit n set: objects on layer n are drawn
    // World heights it draws: objects wholly below the first or above the second are left
    // out (a map of one storey).
    Vec2 heightRange{-1e30f, 1e30f};

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    static Camera* main();  // in World::current()
    static Camera* main(const World& world);
    // Enabled cameras of every world, in the order they were enabled.
    static const std::vector<Camera*>& enabledCameras();

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1) != 0; }

    // World to view space in GL's convention (the camera looks down -z): the world is
    // left-handed with +z forward, so the z axis is flipped here.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    // The viewport on the current screen in pixels: x, y from bottom-left, width, height.
    glm::ivec4 pixelRect() const;
    glm::ivec4 pixelRect(int screenWidth, int screenHeight) const;
    // Screen::area() for a screen of that size, bottom-left origin.
    static glm::ivec4 GameArea(int screenWidth, int screenHeight);

    // Screen pixels with the origin at the bottom-left, as the viewport counts them.
    // The result's z is the distance in front of the camera (negative: behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Unit direction of the ray from the camera through a screen pixel (bottom-left origin);
    // the ray starts at the camera's position (orthographic: on its near plane).
    Vec3 ScreenPointToDirection(Vec2 screenPoint) const;
    Vec3 ScreenPointToOrigin(Vec2 screenPoint) const;
};

}  // namespace qh
