#pragma once

namespace qh {

class GameObject;
class World;

// Builds the in-game HUD of a level: the object "Canvas" with UIControls and the control
// type selector, the on-screen controls of both control types, the bars, counters and
// context buttons, and the options, help, tasks, win and game-over windows. Every object
// a component field refers to is named as that field; the names are listed in
// docs/automation.md. Returns the canvas.
GameObject* BuildHud(World& world);

}  // namespace qh
