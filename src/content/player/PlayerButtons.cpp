/*
 * Connects the buttons of the HUD to the controller on the same object as this component. The run
 * button is searched for by name below the canvas, while drop and eat come from the fields of
 * UIControls. A button that is absent is skipped and the others are still bound.
 */
#include "content/player/PlayerButtons.h"

#include <string_view>

#include "flow/UIControls.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "player/FirstPersonController.h"

namespace qh {
namespace {
// Searches inactive objects too: the HUD hides some of its buttons at start-up.
Transform* FindBelow(Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        // Tests a child before its descendants and goes depth first, so the first match in that
        // order is returned. The root itself is not tested.
        if (child->gameObject().name == name) return child;
        if (Transform* t = FindBelow(*child, name)) return t;
    }
    return nullptr;
}

Button* ButtonOf(GameObject* o) { return o ? o->GetComponent<Button>() : nullptr; }
}  // namespace

void PlayerButtons::Awake() {
    auto* player = GetComponent<FirstPersonController>();
    GameObject* canvas = gameObject().world().Find("Canvas");
    UIControls* ui = canvas ? canvas->GetComponent<UIControls>() : nullptr;
    if (!player || !ui) return;

    if (Transform* run = FindBelow(canvas->transform(), "RunButton"))
        if (Button* b = ButtonOf(&run->gameObject())) {
            // Run and drop are held buttons, so press and release are bound as a pair; with the
            // press alone the controller would not learn that the finger was lifted.
            b->onDown.AddPersistent(Registry::Bind(*player, "RunButtonDown"));
            b->onUp.AddPersistent(Registry::Bind(*player, "RunButtonUp"));
        }
    if (Button* drop = ui->dropButton) {
        drop->onDown.AddPersistent(Registry::Bind(*player, "DropButtonDown"));
        drop->onUp.AddPersistent(Registry::Bind(*player, "DropButtonUp"));
    }
    if (Button* eat = ButtonOf(ui->eatButton)) eat->onClick.AddPersistent(Registry::Bind(*player, "EatFood"));
}

}  // namespace qh
