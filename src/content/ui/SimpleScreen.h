#pragma once
#include <functional>
#include <source_location>
#include <string>

namespace qh {

class Button;
class Component;
class GameObject;
class World;

// A plain full-screen page: a dark background, a title and a column of buttons. The
// screens around the levels use it until each gets its own layout.
class SimpleScreen {
public:
    SimpleScreen(World& world, const std::string& title, const std::string& subtitle = "");
    // A button in the column whose click calls `onClick` (Registry::Bind of a member).
    Button* AddButton(const std::string& name, const std::string& label, std::function<void()> onClick,
                      std::source_location where = std::source_location::current());
    GameObject* canvas() const { return canvas_; }

private:
    World& world_;
    GameObject* canvas_;
    int buttons_ = 0;
};

}  // namespace qh
