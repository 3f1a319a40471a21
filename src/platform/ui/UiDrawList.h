#pragma once

#include <cstdint>
#include <vector>

namespace qh {

struct UiVertex {
    float x, y;
    float u, v;
    std::uint32_t rgba;
};  // screen pixels, origin top-left, y down; rgba = 0xAABBGGRR
enum class UiTexture : std::uint8_t { White = 0, Font = 1 };
struct UiBatch {
    std::uint32_t firstIndex, indexCount;
    UiTexture texture;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;
    std::uint64_t version = 0;  // bumped whenever the content changed; the renderer re-uploads only then
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }  // keeps capacity
};

// The glyph atlas the UI lays text out with; the renderer uploads it as a single-channel texture.
struct FontAtlas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
    std::uint64_t version = 0;
};

}  // namespace qh
