#pragma once
#include <vector>

namespace qh {

class GameObject;
class World;
struct LevelData;
struct LevelThing;

// Makes the enemy at the level's "enemy" thing: the tall stick figure tagged "Enemy" with
// its navigation agent, footstep source, the trigger volume that thrown items meet, its
// catch presentation and StickmanScript walking `waypoints` in order. The player must
// exist already (the catch shows in front of the player's eyes).
GameObject* BuildEnemy(World& world, const LevelData& level, const LevelThing& thing,
                       const std::vector<GameObject*>& waypoints);

// The layers the enemy's sight ray passes through. The first ray and the second look
// through "IgnoreRaycast" only; the second also through glass when the level says so.
int EnemyFirstRayIgnoredLayers();
int EnemySecondRayIgnoredLayers(const LevelData& level);

}  // namespace qh
