#pragma once
#include <cstdint>

namespace qh {

// What the HUD's controls ask of the player, one value per button event, as a game's
// input command names a move rather than a key.
enum class PlayerAction : std::uint8_t {
    RunButtonDown,
    RunButtonUp,
    PickUpItem,
    DropButtonDown,
    DropButtonUp,
    EatFood,
    ControlDoor,
    OpenLock,
    Hide,
    UnHide,
    ActivateObject,
    DisActivateObject,
    UpdateSensitOptions,
};

// The player as the in-game menus see it: they send it actions and read its level and
// food count. FirstPersonController is the one implementation.
class PlayerCommands {
public:
    virtual void Perform(PlayerAction action) = 0;
    virtual int LevelNumber() const = 0;
    virtual int FoodCount() const = 0;

protected:
    ~PlayerCommands() = default;
};

}  // namespace qh
