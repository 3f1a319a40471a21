#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace qh {

class World;

// World-space triangles of every active, static, solid collider that blocks navigation.
void CollectNavGeometry(const World& world, std::vector<Vec3>& triangles);

}  // namespace qh
