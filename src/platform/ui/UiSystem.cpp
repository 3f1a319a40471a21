/*
 * Routes pointers to widgets and keeps the UI draw list current. A press is hit-tested from the
 * front canvas back and captured, so that pointer's moves and release go to the same element
 * wherever it travels. OnFrameStart cancels captures whose element has gone and runs the tickers.
 * OnAfterLateUpdate compares the UI with the records of the last build and keeps the list, patches
 * it in place or rebuilds it. Those records hold raw pointers, so Refresh checks the structure
 * version before following them.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiDrawBuilder.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiFingerprint.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTree.h"

namespace qh {
namespace {
// Visits elements in component order, which decides the drawing order and the winning handler when
// several share an object. Disabled elements are passed over for drawing and hits alike.
template <class F>
void ForEachElement(const GameObject& o, F&& f) {
    for (const auto& c : o.components())
        if (auto* e = ComponentAs<UiElement>(c.get()); e && e->isActiveAndEnabled()) f(*e);
}

bool IsTarget(const GameObject& o) {
    bool target = false;
    ForEachElement(o, [&](UiElement& e) { target = target || e.IsRaycastTarget(); });
    return target;
}

// Topmost raycast target under px in this subtree: later siblings and children first.
GameObject* HitSubtree(GameObject& o, const UiTree::Node& node, Vec2 px) {
    const auto& children = o.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject& c = (*it)->gameObject();
        // A nested canvas is skipped because HitTest searches registered canvases separately, in
        // their own sort order.
        if (!c.activeSelf() || c.destroyed() || c.GetComponent<Canvas>()) continue;
        UiTree::Node n = node;
        // Without a UiRect the child keeps its parent's rectangle.
        if (const UiRect* r = c.GetComponent<UiRect>()) n.rect = r->Resolve(node.rect, node.scale);
        // Children are searched even when the point is outside this object's rectangle, so one
        // that sticks out can still be hit.
        if (GameObject* hit = HitSubtree(c, n, px)) return hit;
    }
    return node.rect.Contains(px) && IsTarget(o) ? &o : nullptr;
}

// Equal sort orders fall back to creation order, so the later canvas ends up on top.
bool Before(const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->creationIndex() < b->creationIndex();
}
}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    canvases_.reserve(16);
    tickers_.reserve(16);
    // Picks up canvases that were enabled before this system existed; AddCanvas sorts them, so the
    // order found here is irrelevant.
    for (Canvas* c : world.FindComponents<Canvas>())
        if (c->isActiveAndEnabled()) AddCanvas(c);
    Pointers::SetRouter(this);
}

UiSystem::~UiSystem() {
    // Another system may have become the router since, and its registration must stay.
    if (Pointers::router() == this) Pointers::SetRouter(nullptr);
}

const FontAtlas& UiSystem::fontAtlas() const { return Font::Default().atlas(); }

void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
    SortCanvases();
}

void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void UiSystem::AddTicker(UiFrameTicker* ticker) {
    if (std::find(tickers_.begin(), tickers_.end(), ticker) == tickers_.end()) tickers_.push_back(ticker);
}

void UiSystem::RemoveTicker(UiFrameTicker* ticker) { std::erase(tickers_, ticker); }

void UiSystem::SortCanvases() {
    // Insertion sort: stable, allocation-free, and the list is almost always sorted already.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && Before(canvases_[j], canvases_[j - 1]); --j)
            std::swap(canvases_[j], canvases_[j - 1]);
}

UiSystem::Hit UiSystem::HitTest(Vec2 px) const {
    // The list is sorted bottom to top, hence the reverse walk. A changed sortOrder counts here
    // only after the next sort.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Canvas& canvas = **it;
        GameObject& root = canvas.gameObject();
        if (!root.activeInHierarchy() || root.destroyed()) continue;
        GameObject* hit = HitSubtree(root, {canvas.screenRect(), canvas.scaleFactor(), Vec4(1.0f)}, px);
        if (!hit) continue;
        // The press goes to the nearest element at or above the hit that takes pointers.
        for (const Transform* t = &hit->transform(); t; t = t->parent()) {
            UiElement* handler = nullptr;
            ForEachElement(t->gameObject(), [&](UiElement& e) {
                if (!handler && e.HandlesPointer()) handler = &e;
            });
            if (handler) return {hit, handler};
            if (&t->gameObject() == &root) break;
        }
        // A target without a handler still blocks the canvases beneath it.
        return {hit, nullptr};
    }
    return {};
}

UiElement* UiSystem::HandlerAt(Vec2 px) const { return HitTest(px).handler; }
GameObject* UiSystem::TopmostAt(Vec2 px) const { return HitTest(px).object; }

UiSystem::Capture* UiSystem::FindCapture(int id) {
    for (auto& c : captures_)
        if (c.active && c.id == id) return &c;
    return nullptr;
}

bool UiSystem::CaptureAlive(const Capture& c) const {
    const GameObject* o = c.object.get();
    if (!o) return false;
    // The stored address is only compared until it turns up among the object's components; target
    // is followed after that, never through a pointer to a deleted component.
    for (const auto& comp : o->components())
        if (comp.get() == c.component) return c.target->isActiveAndEnabled();
    return false;
}

void UiSystem::Cancel(Capture& c) {
    // Freed before the callback, so a call for the same pointer from inside it finds no capture.
    c.active = false;
    // Only a component that still exists hears about it.
    if (const GameObject* o = c.object.get())
        for (const auto& comp : o->components())
            if (comp.get() == c.component) c.target->OnPointerCancel(c.id);
}

PointerEvent UiSystem::MakeEvent(const Capture& c, Vec2 px, Vec2 delta) const {
    const UiTree::Node node = UiTree::NodeOf(c.target->gameObject());
    return {c.id, px, delta, c.pressPosition, node.rect, node.scale};
}

void UiSystem::PointerDown(int id, Vec2 px) {
    if (FindCapture(id)) PointerUp(id, px);  // the release of an earlier press was lost
    const Hit hit = HitTest(px);
    // An unhandled press takes no slot, so its later moves and release are ignored.
    if (!hit.handler) return;
    auto slot = std::find_if(captures_.begin(), captures_.end(), [](const Capture& c) { return !c.active; });
    // With every slot in use the new press is dropped and the held ones continue.
    if (slot == captures_.end()) return;
    *slot = Capture{true, id, hit.handler, hit.handler, ObjectRef(&hit.handler->gameObject()), px, px};
    hit.handler->OnPointerDown(MakeEvent(*slot, px, Vec2(0.0f)));
}

void UiSystem::PointerMove(int id, Vec2 px) {
    Capture* c = FindCapture(id);
    if (!c) return;
    if (!CaptureAlive(*c)) return Cancel(*c);
    const Vec2 delta = px - c->lastPosition;
    c->lastPosition = px;
    c->target->OnPointerDrag(MakeEvent(*c, px, delta));
}

void UiSystem::PointerUp(int id, Vec2 px) {
    Capture* c = FindCapture(id);
    if (!c) return;
    if (!CaptureAlive(*c)) return Cancel(*c);
    // The slot is freed before the callback, which may cause a new press to reuse it; the copy
    // keeps this press's data intact.
    const Capture held = *c;
    c->active = false;
    // HandlerAt climbs from the hit to its handler, so a release over a child without a handler of
    // its own still counts.
    const bool over = HandlerAt(px) == held.target;
    held.target->OnPointerUp(MakeEvent(held, px, px - held.lastPosition), over);
}

void UiSystem::OnFrameStart() {
    // A pointer held still sends no events, so this sweep is what tells it that its widget was
    // hidden.
    for (auto& c : captures_)
        if (c.active && !CaptureAlive(c)) Cancel(c);
    const float dt = Time::deltaTime();
    // Indexed, with the size read again each pass, because a ticker may add another and make the
    // vector reallocate.
    for (std::size_t i = 0; i < tickers_.size(); ++i) tickers_[i]->OnUiFrame(dt);
}

void UiSystem::OnAfterLateUpdate(float) { Refresh(); }

std::uint64_t UiSystem::StateOf(const UiElement& e) {
    UiFingerprint f;
    e.Fingerprint(f);
    return f.value();
}

// These are the values compared to detect a moved widget; a field added to UiRect's layout has to
// be listed here as well.
std::array<Vec2, 5> UiSystem::LayoutOf(const UiRect& r) {
    return {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta};
}

bool UiSystem::LayoutChanged() const {
    if (Screen::width() != builtWidth_ || Screen::height() != builtHeight_) return true;
    // Has to precede the loop, which indexes both lists by canvases_ size.
    if (drawnCanvases_.size() != canvases_.size()) return true;
    for (std::size_t i = 0; i < canvases_.size(); ++i)
        if (drawnCanvases_[i].canvas != canvases_[i] || drawnCanvases_[i].sortOrder != canvases_[i]->sortOrder)
            return true;
    for (const DrawnLayout& l : layouts_)
        if (LayoutOf(*l.rect) != l.values) return true;
    return false;
}

int UiSystem::TextureOf(std::uint32_t firstIndex, std::uint32_t count) const {
    int texture = -2;  // none seen yet
    for (const UiBatch& b : drawList_.batches) {
        // Ranges are half-open. A batch can span several widgets: for indices 6 to 11 inside a
        // batch of 0 to 17 that batch counts, while one covering 0 to 5 does not.
        if (b.firstIndex + b.indexCount <= firstIndex || b.firstIndex >= firstIndex + count) continue;
        const int t = static_cast<int>(b.texture);
        // -1 marks a widget that mixes textures, which Redraw refuses to patch.
        if (texture != -2 && texture != t) return -1;
        texture = t;
    }
    return texture == -2 ? -1 : texture;
}

// Draws the widget again in place; false when its shape changed (another number of
// vertices, or another texture), which needs the whole list rebuilt.
bool UiSystem::Redraw(DrawnElement& d) {
    scratch_.Clear();
    UiDrawBuilder out(scratch_);
    d.element->Draw(out, d.ctx);
    // All checks come before the copying, so a false result leaves the draw list untouched.
    if (scratch_.vertices.size() != d.vertexCount || scratch_.indices.size() != d.indexCount) return false;
    if (d.indexCount > 0 &&
        (d.texture < 0 || scratch_.batches.size() != 1 || static_cast<int>(scratch_.batches[0].texture) != d.texture))
        return false;
    std::copy(scratch_.vertices.begin(), scratch_.vertices.end(), drawList_.vertices.begin() + d.firstVertex);
    // Scratch indices count from 0 and are shifted to the widget's place: index 2 with firstVertex
    // 40 becomes 42.
    for (std::uint32_t i = 0; i < d.indexCount; ++i)
        drawList_.indices[d.firstIndex + i] = scratch_.indices[i] + d.firstVertex;
    return true;
}

void UiSystem::Refresh() {
    SortCanvases();
    // Runs before the loop over drawn_, whose element pointers belong to the recorded structure.
    if (!built_ || world_.structureVersion() != builtStructure_ || LayoutChanged()) return Rebuild();
    bool redrawn = false;
    for (DrawnElement& d : drawn_) {
        const std::uint64_t state = StateOf(*d.element);
        // SubtreeTint is looked at only after the fingerprint differs, so an element's Fingerprint
        // has to cover whatever its tint depends on.
        if (state == d.state) continue;
        // A changed tint reaches the widgets below it.
        if (d.element->SubtreeTint() != d.subtreeTint || !Redraw(d)) return Rebuild();
        d.state = state;
        redrawn = true;
    }
    if (!redrawn) return;
    // One increment covers all widgets patched in this pass; without a change the version stays
    // and the renderer uploads nothing.
    ++drawList_.version;
    ++partialCount_;
}

void UiSystem::Rebuild() {
    drawList_.Clear();
    drawn_.clear();
    layouts_.clear();
    drawnCanvases_.clear();
    UiDrawBuilder out(drawList_);
    for (Canvas* canvas : canvases_) {
        // Stored in canvases_ order, so LayoutChanged also notices canvases that swapped places.
        drawnCanvases_.push_back({canvas, canvas->sortOrder});
        UiTree::Walk(*canvas, [&](GameObject& o, const UiTree::Node& n) {
            if (const UiRect* r = o.GetComponent<UiRect>()) layouts_.push_back({r, LayoutOf(*r)});
            const UiDrawContext ctx{n.rect, n.scale, n.tint};
            ForEachElement(o, [&](UiElement& e) {
                // Marks where the widget starts, for later patching. A visible Toggle that is on,
                // after 40 vertices and 60 indices, records 40 + 8 and 60 + 12; switched off it
                // needs only 4 and 6, so Redraw fails and the list is rebuilt.
                const auto v = static_cast<std::uint32_t>(drawList_.vertices.size());
                const auto i = static_cast<std::uint32_t>(drawList_.indices.size());
                e.Draw(out, ctx);
                drawn_.push_back({&e, StateOf(e), e.SubtreeTint(), ctx, v,
                                  static_cast<std::uint32_t>(drawList_.vertices.size()) - v, i,
                                  static_cast<std::uint32_t>(drawList_.indices.size()) - i, -1});
            });
        });
    }
    for (DrawnElement& d : drawn_) d.texture = TextureOf(d.firstIndex, d.indexCount);
    builtStructure_ = world_.structureVersion();
    builtWidth_ = Screen::width();
    builtHeight_ = Screen::height();
    built_ = true;
    ++drawList_.version;
    ++rebuildCount_;
}

}  // namespace qh
