/*
 * Works out a single object's screen rectangle, canvas scale and tint. NodeOf climbs to the
 * nearest canvas and resolves each UiRect on the way back down, while TintOf multiplies in the
 * tints of the object's enabled elements.
 */
#include "platform/ui/UiTree.h"

#include "platform/core/Application.h"

namespace qh {

UiTree::Node UiTree::NodeOf(const GameObject& object) {
    if (const Canvas* c = object.GetComponent<Canvas>()) return {c->screenRect(), c->scaleFactor(), Vec4(1.0f)};
    const Transform* parent = object.transform().parent();
    // With no canvas above, the topmost object starts from the whole screen at scale 1.
    Node node = parent ? NodeOf(parent->gameObject())
                       : Node{{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                              1.0f,
                              Vec4(1.0f)};
    if (const UiRect* r = object.GetComponent<UiRect>()) node.rect = r->Resolve(node.rect, node.scale);
    return node;
}

Vec4 UiTree::TintOf(const GameObject& object, Vec4 inherited) {
    for (const auto& c : object.components())
        if (const auto* e = ComponentAs<UiElement>(c.get()); e && e->isActiveAndEnabled())
            inherited *= e->SubtreeTint();
    return inherited;
}

}  // namespace qh
