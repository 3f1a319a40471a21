#pragma once

namespace qh {

class GameObject;
class World;

// The minimap in the HUD's top-left corner: a frame, the camera looking straight down on
// the player's storey (MinimapCameraScript) and the enemy's above and below indicators.
void BuildMinimapHud(World& world, GameObject* canvas);

// The player's marker on the map, once the player exists; the main view stops drawing the
// map's markers.
void AddMinimapMarkers(World& world);

// The enemy's marker on the map ("EnemyArrow"), a child that turns with it.
void BuildEnemyArrow(World& world, GameObject* enemy);

}  // namespace qh
