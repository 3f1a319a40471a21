#pragma once
#include "platform/render/MeshRenderer.h"

namespace qh {

class GameObject;
class World;

// Gives an object its look: a primitive of one colour; `glows` shows it unlit, at full strength.
MeshRenderer* DrawShape(GameObject& o, Primitive shape, Vec4 color, bool glows = false);

// A drawn part of a model: a child of `parent` at its local place and scale.
// A part of something that never moves nor changes its look (furniture): the renderer may
// merge it with the building and bake the lamps' light into it.
MeshRenderer* StaticPart(World& world, GameObject* parent, const char* name, Primitive shape, Vec3 localPosition,
                         Vec3 scale, Vec4 color);
MeshRenderer* ModelPart(World& world, GameObject* parent, const char* name, Primitive shape, Vec3 localPosition,
                        Vec3 scale, Vec4 color, bool glows = false);

}  // namespace qh
