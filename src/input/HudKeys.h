#pragma once
#include <array>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/scene/Component.h"

namespace qh {

class Button;

// Desktop play without the mouse: keys and game controller buttons press the HUD's own
// on-screen buttons, so they act exactly as a tap would (held ones such as run and drop
// stay pressed while the key is held). Each binding presses the first of its buttons that
// is shown, can be pressed and is not covered (by an open window or an ad).
//   Shift / left shoulder    run              E / west (X)        take, door, unlock, hide, leave, use, switch off
//   G / right shoulder       drop; held, charge a throw            F / north (Y)       eat
//   T                        tasks            H                   help
//   Start                    options
class HudKeys : public Component {
public:
    struct Binding {
        std::vector<const char*> keys;
        int pad = -1;                      // a Gamepad::Button, or -1
        std::vector<const char*> buttons;  // object names, in order of preference
    };
    static const std::vector<Binding>& Bindings();

    void Start() override;
    void Update() override;

private:
    struct Live {
        std::vector<Button*> buttons;
        Button* held = nullptr;  // the button this binding is pressing
    };
    std::vector<Live> live_;
};

}  // namespace qh
