#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/input/Pointers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Service.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiElement.h"

namespace qh {

class Canvas;
class UiElement;
class UiFingerprint;
class UiRect;
class World;

// Widgets that step once a frame, before any Update (the touch pad's inertia).
class UiFrameTicker {
public:
    virtual ~UiFrameTicker() = default;
    virtual void OnUiFrame(float dt) = 0;
};

// Owns every active Canvas: layout, hit testing, pointer routing and the draw list the
// renderer draws on top of the scene. The draw list is rebuilt only when the objects, the
// layout or the screen changed; a widget whose own look changed (a filling bar, a new
// number of the same length) rewrites just its vertices. A frame without changes
// allocates nothing.
class UiSystem : public Service, public PointerRouter {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    const UiDrawList& drawList() const { return drawList_; }
    const FontAtlas& fontAtlas() const;
    std::uint64_t rebuildCount() const { return rebuildCount_; }
    std::uint64_t partialUpdateCount() const { return partialCount_; }

    // The element that a press at px would go to (nullptr over empty screen or over a
    // panel that only blocks), and the topmost object hit there.
    UiElement* HandlerAt(Vec2 px) const;
    GameObject* TopmostAt(Vec2 px) const;
    // Active UI objects, parents before children, canvases in drawing order.
    template <class F>
    void ForEachVisible(F&& visit) const;

    // Rebuilds the draw list now if anything changed (the frame does this after LateUpdate).
    void Refresh();

    void PointerDown(int id, Vec2 px) override;
    void PointerMove(int id, Vec2 px) override;
    void PointerUp(int id, Vec2 px) override;

    void OnFrameStart() override;
    void OnAfterLateUpdate(float dt) override;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddTicker(UiFrameTicker* ticker);
    void RemoveTicker(UiFrameTicker* ticker);

private:
    struct Capture {
        bool active = false;
        int id = 0;
        UiElement* target = nullptr;
        const Component* component = nullptr;  // the same element, compared by address only
        ObjectRef object;
        Vec2 pressPosition{0.0f};
        Vec2 lastPosition{0.0f};
    };
    struct Hit {
        GameObject* object = nullptr;
        UiElement* handler = nullptr;
    };

    void SortCanvases();
    Hit HitTest(Vec2 px) const;
    Capture* FindCapture(int id);
    bool CaptureAlive(const Capture& c) const;
    void Cancel(Capture& c);
    PointerEvent MakeEvent(const Capture& c, Vec2 px, Vec2 delta) const;
    // What a drawn widget looked like and where its vertices are in the draw list.
    struct DrawnElement {
        UiElement* element;
        std::uint64_t state;  // its own fingerprint
        Vec4 subtreeTint;
        UiDrawContext ctx;
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        int texture;  // of all its indices, or -1 when they span batches of both textures
    };
    struct DrawnLayout {
        const UiRect* rect;
        std::array<Vec2, 5> values;
    };
    struct DrawnCanvas {
        const Canvas* canvas;
        int sortOrder;
    };
    static std::uint64_t StateOf(const UiElement& e);
    static std::array<Vec2, 5> LayoutOf(const UiRect& r);
    bool LayoutChanged() const;
    bool Redraw(DrawnElement& d);
    int TextureOf(std::uint32_t firstIndex, std::uint32_t count) const;
    void Rebuild();

    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<UiFrameTicker*> tickers_;
    std::array<Capture, 20> captures_{};
    UiDrawList drawList_, scratch_;
    std::vector<DrawnElement> drawn_;
    std::vector<DrawnLayout> layouts_;
    std::vector<DrawnCanvas> drawnCanvases_;
    std::uint64_t builtStructure_ = 0;
    int builtWidth_ = 0, builtHeight_ = 0;
    std::uint64_t rebuildCount_ = 0, partialCount_ = 0;
    bool built_ = false;
};

}  // namespace qh

#include "platform/ui/UiTree.h"

namespace qh {
template <class F>
void UiSystem::ForEachVisible(F&& visit) const {
    for (Canvas* c : canvases_) UiTree::Walk(*c, [&](GameObject& o, const UiTree::Node&) { visit(o); });
}
}  // namespace qh
