#pragma once

namespace qh {

class GameObject;
class World;

// The object that carries the ad manager, made by every scene so that any entry point has
// one; the first manager keeps serving across scene loads and later copies remove themselves.
GameObject* BuildAdManagerObject(World& world);

}  // namespace qh
