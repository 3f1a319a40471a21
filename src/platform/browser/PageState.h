#pragma once
#include <functional>
#include <string>

namespace qh {

class World;

// What the page's hooks for tests and tools read: gameState() returns `state` (the same
// JSON document as --state-out); widgetRect(name) the screen rectangle, in canvas pixels,
// of the active UI object of that name in `world`.
void ExposeToPage(World& world, std::function<std::string()> state);

}  // namespace qh
