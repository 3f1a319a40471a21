#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/render/GlProgram.h"
#include "platform/render/UiDrawOrder.h"

namespace qh {

struct UiDrawList;
struct FontAtlas;

// Draws the UI draw list over the scene in screen pixels, regrouped into a few runs (solid
// shapes without a texture, opaque ones without blending, a full-screen backdrop as a clear). Buffers and the font texture are
// uploaded only when their version changes.
class UiRenderer {
public:
    explicit UiRenderer(GlslDialect dialect);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(const UiDrawList& list, const FontAtlas& font, int screenWidth, int screenHeight);
    int uploadCount() const { return uploads_; }
    int drawCount() const { return static_cast<int>(order_.runs().size()); }  // per frame, as last planned

private:
    void Upload(const UiDrawList& list, int screenWidth, int screenHeight);
    void UploadFont(const FontAtlas& font);
    void SetScreenSize(int screenWidth, int screenHeight);
    void Clear(std::uint32_t rgba, int screenWidth, int screenHeight);

    GlProgram solid_, text_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, font_ = 0;
    int uSolidScreenSize_ = -1, uTextScreenSize_ = -1;
    UiDrawOrder order_;
    const UiDrawList* uploadedList_ = nullptr;
    std::uint64_t uploadedVersion_ = 0;
    int plannedWidth_ = 0, plannedHeight_ = 0;
    int uniformWidth_ = 0, uniformHeight_ = 0;
    const FontAtlas* uploadedFont_ = nullptr;
    std::uint64_t uploadedFontVersion_ = 0;
    std::size_t vboCapacity_ = 0, iboCapacity_ = 0;
    int uploads_ = 0;
};

}  // namespace qh
