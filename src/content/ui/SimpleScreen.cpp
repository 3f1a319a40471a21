/*
 * Builds a page from plain scene objects under one canvas. The constructor makes the canvas, title
 * and subtitle, and each AddButton call then hangs one more button on that canvas. The World is
 * kept by reference, so it must still exist when buttons are added.
 */
#include "content/ui/SimpleScreen.h"

#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace qh {
namespace {
// The words get their own child object, stretched over the parent, so the parent's rectangle alone
// decides where they go.
Text* AddText(World& w, GameObject* parent, const std::string& text, float size, Vec4 color) {
    GameObject* o = w.CreateObject("Label", parent);
    o->AddComponent<UiRect>()->SetStretched();
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    return t;
}
}  // namespace

SimpleScreen::SimpleScreen(World& world, const std::string& title, const std::string& subtitle) : world_(world) {
    canvas_ = world.CreateObject("Canvas");
    canvas_->AddComponent<Canvas>();
    canvas_->AddComponent<UiRect>()->SetStretched();
    canvas_->AddComponent<Image>()->color = {0.04f, 0.05f, 0.07f, 1.0f};

    GameObject* heading = world.CreateObject("Title", canvas_);
    heading->AddComponent<UiRect>()->SetAnchored({0.5f, 0.0f}, {0.0f, 170.0f}, {900.0f, 90.0f});
    AddText(world, heading, title, 64.0f, {0.95f, 0.78f, 0.42f, 1.0f});
    // An empty subtitle creates no object, and the buttons keep their places either way.
    if (!subtitle.empty()) {
        GameObject* sub = world.CreateObject("Subtitle", canvas_);
        sub->AddComponent<UiRect>()->SetAnchored({0.5f, 0.0f}, {0.0f, 245.0f}, {900.0f, 50.0f});
        AddText(world, sub, subtitle, 28.0f, {0.75f, 0.78f, 0.85f, 1.0f});
    }
}

Button* SimpleScreen::AddButton(const std::string& name, const std::string& label, std::function<void()> onClick,
                                std::source_location where) {
    GameObject* o = world_.CreateObject(name, canvas_);
    // The count rises after use, so the offsets run 360, 456, 552; a step of 96 leaves 20 between
    // buttons 76 high.
    o->AddComponent<UiRect>()->SetAnchored({0.5f, 0.0f}, {0.0f, 360.0f + 96.0f * static_cast<float>(buttons_++)},
                                           {360.0f, 76.0f});
    o->AddComponent<Image>()->color = {0.14f, 0.15f, 0.19f, 0.95f};
    auto* b = o->AddComponent<Button>();
    AddText(world_, o, label, 32.0f, Vec4(1.0f));
    // The default for where is evaluated at the call to AddButton, so the caller's position is
    // passed on, not this one.
    b->onClick.AddPersistent(std::move(onClick), where);
    return b;
}

}  // namespace qh
