#pragma once
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiRect.h"

namespace qh {

// Walks a canvas's objects in drawing order (parent, then children in sibling order),
// skipping inactive objects and canvases nested inside (they draw as their own roots).
class UiTree {
public:
    struct Node {
        Rect rect;
        float scale = 1.0f;
        Vec4 tint{1.0f};
    };

    template <class F>
    static void Walk(Canvas& canvas, F&& visit) {
        GameObject& root = canvas.gameObject();
        if (!root.activeInHierarchy() || root.destroyed()) return;
        Node node{canvas.screenRect(), canvas.scaleFactor(), Vec4(1.0f)};
        Visit(root, node, visit);
    }

    // The rectangle an object has on screen now, and the scale of its canvas.
    static Node NodeOf(const GameObject& object);

    static Vec4 TintOf(const GameObject& object, Vec4 inherited);

private:
    template <class F>
    static void Visit(GameObject& o, Node node, F& visit) {
        node.tint = TintOf(o, node.tint);
        visit(o, node);
        for (Transform* child : o.transform().children()) {
            GameObject& c = child->gameObject();
            if (!c.activeSelf() || c.destroyed() || c.GetComponent<Canvas>()) continue;
            Node n = node;
            if (const UiRect* r = c.GetComponent<UiRect>()) n.rect = r->Resolve(node.rect, node.scale);
            Visit(c, n, visit);
        }
    }
};

}  // namespace qh
