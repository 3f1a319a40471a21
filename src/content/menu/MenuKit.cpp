/*
 * Makes the pieces the menu screens are put together from: a filled canvas, centred boxes,
 * covering panels, texts and buttons. Each call creates an object with its components set up and
 * returns the object or its main component, so that the caller can use it as the parent of the
 * next piece. Words builds on PlainWords, and MakeButton on Box and Fill. Children are drawn in
 * the order they are created.
 */
#include "content/menu/MenuKit.h"

#include "content/text/Translated.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace qh::menu {

GameObject* Screen(World& w, const char* name) {
    GameObject* canvas = w.CreateObject(name);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UiRect>()->SetStretched();
    Fill(canvas, kBackground);
    return canvas;
}

GameObject* Box(World& w, const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<UiRect>()->SetAnchored({0.5f, 0.5f}, centre, size);
    return o;
}

GameObject* Cover(World& w, const std::string& name, GameObject* parent) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<UiRect>()->SetStretched();
    return o;
}

Image* Fill(GameObject* o, Vec4 color) {
    auto* img = o->AddComponent<Image>();
    img->color = color;
    return img;
}

Text* PlainWords(World& w, const std::string& name, GameObject* parent, const std::string& text, float size, Vec4 color,
                 Text::Align align) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<UiRect>()->SetStretched(8, 0, 8, 0);
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->align = align;
    t->shrinkToFit = true;  // a longer language must not spill out of its box
    return t;
}

Text* Words(World& w, const std::string& name, GameObject* parent, const Translations& texts, float size, Vec4 color,
            Text::Align align) {
    // The text starts with the first language; the whole set then goes to Translate, which needs
    // the finished text object.
    Text* t = PlainWords(w, name, parent, texts[0], size, color, align);
    Translate(t->gameObject(), texts);
    return t;
}

Button* MakeButton(World& w, const std::string& name, GameObject* parent, Vec2 centre, Vec2 size,
                   std::function<void()> onClick, Mark mark) {
    GameObject* o = Box(w, name, parent, centre, size);
    Fill(o, kButtonFace);
    auto* b = o->AddComponent<Button>();
    if (mark == Mark::Unlock) {
        // The mark is created here, ahead of the label the caller adds, so it stays the first
        // child and the label is drawn over it.
        GameObject* bar = w.CreateObject(name + "Mark", o);
        auto* r = bar->AddComponent<UiRect>();
        r->anchorMin = {0.0f, 1.0f};
        r->anchorMax = {1.0f, 1.0f};
        r->pivot = {0.5f, 1.0f};
        // The anchors span the bottom edge, so the width is relative to the button: one of 150
        // gets a bar 126 wide, 12 in from each side. It is 8 tall and ends 8 above the edge.
        r->sizeDelta = {-24.0f, 8.0f};
        r->anchoredPosition = {0.0f, -8.0f};
        // Without this the mark would catch touches meant for the button beneath it. The frame and
        // the face below need the same.
        Fill(bar, kAccent)->raycastTarget = false;
    } else if (mark == Mark::Selection) {
        // The chosen one cannot be pressed: it keeps its full colour and wears an accent
        // frame with a warm face, so it reads as chosen rather than greyed out.
        b->disabledColor = kWhite;
        GameObject* frame = w.CreateObject(name + "Mark", o);
        frame->AddComponent<UiRect>()->SetStretched();
        Fill(frame, kAccent)->raycastTarget = false;
        // The face is a child of the frame and 4 units smaller on each side, which leaves the
        // accent border visible. Switching the frame off hides both.
        GameObject* face = w.CreateObject(name + "MarkFace", frame);
        face->AddComponent<UiRect>()->SetStretched(4, 4, 4, 4);
        Fill(face, {0.36f, 0.28f, 0.12f, 1.0f})->raycastTarget = false;
    }
    b->onClick.AddPersistent(std::move(onClick));
    return b;
}

}  // namespace qh::menu
