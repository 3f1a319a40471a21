/*
 * Searches the world for the live menu or loading script and copies what its widgets currently
 * hold into JSON. Nothing in the world is changed. A screen that is not there gives null for its
 * whole section.
 */
#include "app/FlowStateDump.h"

#include "flow/LoadingWindowScript.h"
#include "flow/MenuScript.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace qh {
namespace {
using json = nlohmann::json;

// The first match in the world's order wins. Object and component are tested separately, since
// either can be marked destroyed while it is still listed.
template <class T>
T* FindLive(World& world) {
    for (const auto& o : world.objects()) {
        if (o->destroyed()) continue;
        if (auto* c = o->GetComponent<T>(); c && !c->isDestroyed()) return c;
    }
    return nullptr;
}

json ButtonState(const Button* b) {
    if (!b) return nullptr;
    // The mark is taken to be the button's first child; no child, or an inactive one, reads as
    // false.
    const Transform* mark = b->transform().GetChild(0);
    return {{"interactable", b->interactable}, {"mark", mark && mark->gameObject().activeSelf()}};
}

// A null button keeps its place as null, so index i in the output is still index i in the script's
// list.
json Buttons(const std::vector<Button*>& buttons) {
    json out = json::array();
    for (const Button* b : buttons) out.push_back(ButtonState(b));
    return out;
}

}  // namespace

json DumpMenuState(World& world) {
    const MenuScript* m = FindLive<MenuScript>(world);
    if (!m) return nullptr;
    json d;
    // A missing panel, window, slider or toggle leaves its key out, whereas a missing swipe or
    // joystick button is written as null.
    if (m->generalMenu) d["panel"] = m->generalMenu->activeSelf() ? "front" : "levels";
    if (m->optionsWindow) d["optionsOpen"] = m->optionsWindow->activeSelf();
    d["levels"] = Buttons(m->levelButtons);
    d["languages"] = Buttons(m->languageButtons);
    d["swipe"] = ButtonState(m->swipeButton);
    d["joystick"] = ButtonState(m->joystickButton);
    if (m->musicVolumeSlider) d["musicSlider"] = m->musicVolumeSlider->value();
    if (m->muteToggle) d["mute"] = m->muteToggle->isOn();
    return d;
}

json DumpLoadingState(World& world) {
    const LoadingWindowScript* l = FindLive<LoadingWindowScript>(world);
    if (!l) return nullptr;
    json d{{"hintIndex", l->hintIndex}, {"commercialShown", l->commercialShown}};
    if (l->progressBar) d["fillAmount"] = l->progressBar->fillAmount();
    return d;
}

}  // namespace qh
