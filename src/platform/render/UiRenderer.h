#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/render/GlProgram.h"

namespace qh {

struct UiDrawList;
struct FontAtlas;

// Draws the UI draw list over the scene in screen pixels. Buffers and the font texture are
// uploaded only when their version changes.
class UiRenderer {
public:
    explicit UiRenderer(GlslDialect dialect);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(const UiDrawList& list, const FontAtlas& font, int screenWidth, int screenHeight);
    int uploadCount() const { return uploads_; }

private:
    void Upload(const UiDrawList& list);
    void UploadFont(const FontAtlas& font);

    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0, font_ = 0;
    int uScreenSize_ = -1, uTexture_ = -1;
    const UiDrawList* uploadedList_ = nullptr;
    std::uint64_t uploadedVersion_ = 0;
    const FontAtlas* uploadedFont_ = nullptr;
    std::uint64_t uploadedFontVersion_ = 0;
    std::size_t vboCapacity_ = 0, iboCapacity_ = 0;
    int uploads_ = 0;
};

}  // namespace qh
