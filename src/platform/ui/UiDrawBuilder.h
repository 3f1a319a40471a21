#pragma once
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiDrawList.h"

namespace qh {

// Appends shapes and glyphs to a draw list, merging consecutive shapes of the same
// texture into one batch.
class UiDrawBuilder {
public:
    explicit UiDrawBuilder(UiDrawList& list) : list_(list) {}

    static std::uint32_t PackColor(Vec4 rgba);  // 0xAABBGGRR

    void FillRect(const Rect& r, Vec4 color);
    // A convex polygon given by its rim, as a fan around `center`.
    void FillFan(Vec2 center, const Vec2* rim, int count, Vec4 color, bool closed);
    void FillCircle(Vec2 center, float radius, Vec4 color, int segments = 32);
    // One glyph quad of the font atlas (uv in 0..1).
    void Glyph(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Vec4 color);

private:
    void Use(UiTexture texture, std::uint32_t indexCount);
    std::uint32_t Vertex(Vec2 p, Vec2 uv, std::uint32_t rgba);
    UiDrawList& list_;
};

}  // namespace qh
