/*
 * Registers the widgets of the user interface and installs the system that runs them.
 */
#include <memory>

#include "content/wiring/Wiring.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace qh {

void RegisterUiTypes() {
    Registry::Register<Canvas>("Canvas").Field("sortOrder", &Canvas::sortOrder);
    // No fields: a rectangle is placed from code, with calls such as SetAnchored and SetStretched.
    Registry::Register<UiRect>("UiRect");
    Registry::Register<Image>("Image").Field("raycastTarget", &Image::raycastTarget);
    Registry::Register<Text>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("wrap", &Text::wrap)
        .Field("raycastTarget", &Text::raycastTarget);
    // These three controls expose only whether they can be used; a slider's or toggle's value is
    // not reachable as a field.
    Registry::Register<Button>("Button").Field("interactable", &Button::interactable);
    Registry::Register<Slider>("Slider").Field("interactable", &Slider::interactable);
    Registry::Register<Toggle>("Toggle").Field("interactable", &Toggle::interactable);
}

// Unlike InstallPhysicsServices, this does not look for an existing service, so call it once per
// world.
void InstallUiServices(World& world, const RunOptions&) { world.AddService(std::make_unique<UiSystem>(world)); }

}  // namespace qh
