/*
 * Builds drawn parts in layers: StaticPart calls ModelPart, which makes the child object and
 * passes it to DrawShape for its renderer.
 */
#include "content/level/ModelParts.h"

#include "platform/scene/World.h"

namespace qh {

MeshRenderer* DrawShape(GameObject& o, Primitive shape, Vec4 color, bool glows) {
    auto* r = o.AddComponent<MeshRenderer>();
    r->primitive = shape;
    r->color = color;
    r->emissive = glows;
    return r;
}

MeshRenderer* ModelPart(World& world, GameObject* parent, const char* name, Primitive shape, Vec3 localPosition,
                        Vec3 scale, Vec4 color, bool glows) {
    GameObject* o = world.CreateObject(name, parent);
    // Place and scale are in the parent's units: under a bottle scaled to 0.28 m high, a y of 0.5
    // is 0.14 m up.
    o->transform().SetLocalPosition(localPosition);
    o->transform().SetLocalScale(scale);
    return DrawShape(*o, shape, color, glows);
}

MeshRenderer* StaticPart(World& world, GameObject* parent, const char* name, Primitive shape, Vec3 localPosition,
                         Vec3 scale, Vec4 color) {
    MeshRenderer* r = ModelPart(world, parent, name, shape, localPosition, scale, color);
    r->isStatic = true;
    return r;
}

}  // namespace qh
