/*
 * Turns rectangles, fans, circles and glyphs into vertices and indexed triangles in the draw list.
 * Each shape calls Use with its index count, then appends its vertices and exactly that many
 * indices. Use takes the current end of the index list as the shape's start, so it has to run
 * before the indices are added.
 */
#include "platform/ui/UiDrawBuilder.h"

#include <cmath>

namespace qh {
namespace {
// The white texture is uniform, so shapes can sample it anywhere.
constexpr Vec2 kWhiteUv{0.5f, 0.5f};
}  // namespace

std::uint32_t UiDrawBuilder::PackColor(Vec4 c) {
    // Clamping keeps a channel from spilling into its neighbour's byte; 0.5 becomes 127.5 and
    // rounds to 128.
    auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
    return channel(c.r) | channel(c.g) << 8 | channel(c.b) << 16 | channel(c.a) << 24;
}

void UiDrawBuilder::Use(UiTexture texture, std::uint32_t indexCount) {
    auto& batches = list_.batches;
    const auto first = static_cast<std::uint32_t>(list_.indices.size());
    // The last batch grows only if its range ends where the new indices begin, because a batch is
    // one contiguous run.
    if (!batches.empty() && batches.back().texture == texture &&
        batches.back().firstIndex + batches.back().indexCount == first) {
        batches.back().indexCount += indexCount;
        return;
    }
    batches.push_back({first, indexCount, texture});
}

std::uint32_t UiDrawBuilder::Vertex(Vec2 p, Vec2 uv, std::uint32_t rgba) {
    list_.vertices.push_back({p.x, p.y, uv.x, uv.y, rgba});
    return static_cast<std::uint32_t>(list_.vertices.size() - 1);
}

void UiDrawBuilder::FillRect(const Rect& r, Vec4 color) {
    // An invisible rectangle adds no vertices, so fading to zero alpha changes the widget's vertex
    // count and makes UiSystem rebuild the list.
    if (r.width <= 0.0f || r.height <= 0.0f || color.a <= 0.0f) return;
    const std::uint32_t rgba = PackColor(color);
    Use(UiTexture::White, 6);
    const std::uint32_t a = Vertex({r.x, r.y}, kWhiteUv, rgba);
    const std::uint32_t b = Vertex({r.xMax(), r.y}, kWhiteUv, rgba);
    const std::uint32_t c = Vertex({r.xMax(), r.yMax()}, kWhiteUv, rgba);
    const std::uint32_t d = Vertex({r.x, r.yMax()}, kWhiteUv, rgba);
    list_.indices.insert(list_.indices.end(), {a, b, c, a, c, d});
}

void UiDrawBuilder::FillFan(Vec2 center, const Vec2* rim, int count, Vec4 color, bool closed) {
    if (count < 2 || color.a <= 0.0f) return;
    const std::uint32_t rgba = PackColor(color);
    // Four rim points give four triangles when closed and three when open.
    const int triangles = closed ? count : count - 1;
    Use(UiTexture::White, static_cast<std::uint32_t>(triangles * 3));
    const std::uint32_t c = Vertex(center, kWhiteUv, rgba);
    const std::uint32_t first = Vertex(rim[0], kWhiteUv, rgba);
    for (int i = 1; i < count; ++i) {
        const std::uint32_t v = Vertex(rim[i], kWhiteUv, rgba);
        // v - 1 is the previous rim point, which holds because rim vertices are appended without
        // gaps.
        list_.indices.insert(list_.indices.end(), {c, v - 1, v});
    }
    if (closed) list_.indices.insert(list_.indices.end(), {c, first + static_cast<std::uint32_t>(count - 1), first});
}

void UiDrawBuilder::FillCircle(Vec2 center, float radius, Vec4 color, int segments) {
    if (radius <= 0.0f) return;
    constexpr int kMax = 64;
    Vec2 rim[kMax];
    // The upper limit keeps the rim inside its fixed array; below three points there is no area.
    segments = std::max(3, std::min(segments, kMax));
    for (int i = 0; i < segments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        // Starts at the top and runs clockwise, as y points down: with 32 segments, i = 8 is the
        // rightmost point.
        rim[i] = center + radius * Vec2(std::sin(a), -std::cos(a));
    }
    FillFan(center, rim, segments, color, true);
}

void UiDrawBuilder::Glyph(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Vec4 color) {
    const std::uint32_t rgba = PackColor(color);
    Use(UiTexture::Font, 6);
    const std::uint32_t a = Vertex(min, uvMin, rgba);
    const std::uint32_t b = Vertex({max.x, min.y}, {uvMax.x, uvMin.y}, rgba);
    const std::uint32_t c = Vertex(max, uvMax, rgba);
    const std::uint32_t d = Vertex({min.x, max.y}, {uvMin.x, uvMax.y}, rgba);
    list_.indices.insert(list_.indices.end(), {a, b, c, a, c, d});
}

}  // namespace qh
