/*
 * Filters the world down to active objects and their enabled, static, non-trigger colliders that
 * block navigation, and has each add its triangles to the caller's list, which is not cleared
 * first.
 */
#include "platform/nav/NavSceneGeometry.h"

#include "platform/physics/Collider.h"
#include "platform/scene/World.h"

namespace qh {

void CollectNavGeometry(const World& world, std::vector<Vec3>& triangles) {
    for (const auto& object : world.objects()) {
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        for (const Collider* c : object->GetComponents<Collider>())
            if (c->enabled() && !c->isTrigger && c->blocksNavMesh && c->isStatic()) c->AppendWorldTriangles(triangles);
    }
}

}  // namespace qh
