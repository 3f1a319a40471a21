#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Primitive.h"
#include "platform/render/SurfaceTexture.h"
#include "platform/scene/Component.h"

namespace qh {

class Light;

// Draws one primitive at its object's transform (scaled by lossyScale).
class MeshRenderer : public Component {
public:
    Primitive primitive = Primitive::Box;
    Vec4 color{1.0f};  // rgb and, for transparent surfaces, alpha
    SurfaceTexture texture = SurfaceTexture::None;
    float textureScale = 1.0f;  // pattern repeats per metre
    bool transparent = false;   // alpha blended after the opaque objects (glass)
    bool castsNoLight = false;  // point lights skip it: ambient only (markers, decals)
    bool emissive = false;      // shows its colour at full strength, unlit and unfogged
    // When set, only these lights may light it (say, the lamps that reach it without passing
    // a wall); otherwise any light whose range reaches it.
    bool limitsLights = false;
    std::vector<const Light*> allowedLights;
    // Never moves and never changes its look once enabled (walls, floors, furniture): the
    // renderer may merge it with its neighbours and bake the light of static lamps into it.
    bool isStatic = false;

    ~MeshRenderer() override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled renderers of every world, in the order they were enabled.
    static const std::vector<MeshRenderer*>& enabledRenderers();
    // Grows whenever a static renderer is enabled, disabled or destroyed.
    static std::uint64_t staticVersion();

    // World matrices of the transform, worked out again only after it moved.
    struct Placement {
        Mat4 model;
        glm::mat3 normal;
        Vec3 position;
        float radius;  // of a sphere around the shape, centred on position
    };
    const Placement& placement() const;

private:
    mutable Placement placement_{};
    mutable unsigned placedVersion_ = ~0u;
    mutable const Transform* placedParent_ = nullptr;
    mutable Primitive placedPrimitive_ = Primitive::Box;
};

}  // namespace qh
