/*
 * Maps keys and pad buttons to pointer presses on HUD buttons. Start resolves the names in the
 * binding table to Button pointers once, and Update then polls the devices each frame and sends
 * pointer down and up to the button picked. The table and live_ run in parallel, entry i to entry
 * i, so Start must have filled live_ before Update indexes it.
 */
#include "input/HudKeys.h"

#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTree.h"

namespace qh {
namespace {

using B = Gamepad::Button;

// Depth first, the object itself before its children. A matching object without a Button gives
// null, and the search goes on with its siblings.
Button* FindButton(Transform& root, const char* name) {
    if (root.gameObject().name == name) return root.gameObject().GetComponent<Button>();
    for (Transform* child : root.children())
        if (Button* b = FindButton(*child, name)) return b;
    return nullptr;
}

// Shown, pressable, and not under something else (an open window, an ad): as for a finger.
bool Usable(const Button* b) {
    if (!b || !b->gameObject().activeInHierarchy() || !b->interactable) return false;
    const UiSystem* ui = b->gameObject().world().GetService<UiSystem>();
    if (!ui) return true;
    // Asks what would receive a touch at the button's centre. A hit on the button or on something
    // inside it, such as its label, counts; anything else is covering it.
    const UiElement* top = ui->HandlerAt(UiTree::NodeOf(b->gameObject()).rect.center());
    return top && (&top->gameObject() == &b->gameObject() || top->transform().IsChildOf(b->transform()));
}

}  // namespace

const std::vector<HudKeys::Binding>& HudKeys::Bindings() {
    // Order within an entry decides which button wins. The close buttons stand before their
    // openers, so one key closes a window that is open and otherwise opens it.
    static const std::vector<Binding> bindings{
        {{"left shift", "right shift"}, static_cast<int>(B::LeftShoulder), {"RunButton"}},
        {{"e"},
         static_cast<int>(B::West),
         {"leaveHidingButton", "hideButton", "lockButtonHolder", "doorButtonHolder", "activateButton",
          "deactivateButton", "pickUpButton"}},
        {{"g"}, static_cast<int>(B::RightShoulder), {"dropButton"}},
        {{"f"}, static_cast<int>(B::North), {"eatButton"}},
        {{"t"}, -1, {"CloseTasksButton", "TasksButton"}},
        {{"h"}, -1, {"CloseHelpButton", "HelpButton"}},
        {{}, static_cast<int>(B::Start), {"CloseOptionsButton", "OptionsButton"}},
    };
    return bindings;
}

void HudKeys::Start() {
    live_.clear();
    for (const Binding& binding : Bindings()) {
        Live l;
        for (const char* name : binding.buttons) {
            Button* b = FindButton(transform(), name);
            // A missing name stops here with the name in the message, rather than leaving a null
            // in the list that would make the key do nothing.
            if (!b)
                throw NullReferenceError(std::string("HudKeys: no button '") + name + "' under " + gameObject().name);
            l.buttons.push_back(b);
        }
        live_.push_back(std::move(l));
    }
}

void HudKeys::Update() {
    const auto& bindings = Bindings();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const Binding& binding = bindings[i];
        Live& l = live_[i];
        bool down = binding.pad >= 0 && Gamepad::GetButtonDown(static_cast<B>(binding.pad));
        bool up = binding.pad >= 0 && Gamepad::GetButtonUp(static_cast<B>(binding.pad));
        for (const char* key : binding.keys) {
            down = down || Input::GetKeyDown(key);
            up = up || Input::GetKeyUp(key);
        }
        // Release comes before press, so an up and a down in the same frame end the old press and
        // begin a new one. The up goes to the button that got the down, even if another is now
        // first in preference.
        if (up && l.held) {
            Button* b = l.held;
            l.held = nullptr;
            b->OnPointerUp(PointerEvent{}, Usable(b));
        }
        // While a button is held, a second key of the same binding presses nothing more.
        if (down && !l.held)
            for (Button* b : l.buttons)
                if (Usable(b)) {
                    l.held = b;
                    b->OnPointerDown(PointerEvent{});
                    break;
                }
    }
}

}  // namespace qh
