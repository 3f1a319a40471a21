#include "platform/render/UiRenderer.h"

#include <epoxy/gl.h>

#include "platform/ui/UiDrawList.h"

namespace qh {

UiRenderer::UiRenderer(GlslDialect dialect) : program_(dialect, kUiVertexShader, kUiFragmentShader) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // 0xAABBGGRR read as bytes on a little-endian machine is R, G, B, A.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glBindVertexArray(0);

    const std::uint8_t whiteTexel = 255;
    glGenTextures(1, &white_);
    glGenTextures(1, &font_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (unsigned tex : {white_, font_}) {
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &whiteTexel);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    uScreenSize_ = program_.Uniform("uScreenSize");
    uTexture_ = program_.Uniform("uTexture");
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &font_);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::Upload(const UiDrawList& list) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t vbytes = list.vertices.size() * sizeof(UiVertex);
    if (vbytes > vboCapacity_) {
        vboCapacity_ = vbytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    if (vbytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);  // the UI vertex array is bound by the caller
    const std::size_t ibytes = list.indices.size() * sizeof(std::uint32_t);
    if (ibytes > iboCapacity_) {
        iboCapacity_ = ibytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    if (ibytes) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), list.indices.data());
    uploadedList_ = &list;
    uploadedVersion_ = list.version;
    ++uploads_;
}

void UiRenderer::UploadFont(const FontAtlas& font) {
    uploadedFont_ = &font;
    uploadedFontVersion_ = font.version;
    const auto expected = static_cast<std::size_t>(font.width) * static_cast<std::size_t>(font.height);
    if (font.width <= 0 || font.height <= 0 || font.alpha.size() < expected) return;
    glBindTexture(GL_TEXTURE_2D, font_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width, font.height, 0, GL_RED, GL_UNSIGNED_BYTE, font.alpha.data());
}

void UiRenderer::Draw(const UiDrawList& list, const FontAtlas& font, int screenWidth, int screenHeight) {
    if (!program_.valid() || list.batches.empty() || screenWidth <= 0 || screenHeight <= 0) return;
    glBindVertexArray(vao_);
    if (&list != uploadedList_ || list.version != uploadedVersion_) Upload(list);
    if (&font != uploadedFont_ || font.version != uploadedFontVersion_) UploadFont(font);

    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(uScreenSize_, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    const auto indexCount = static_cast<std::uint32_t>(list.indices.size());
    for (const UiBatch& b : list.batches) {
        if (b.firstIndex >= indexCount || b.indexCount == 0) continue;
        const std::uint32_t count = std::min(b.indexCount, indexCount - b.firstIndex);
        glBindTexture(GL_TEXTURE_2D, b.texture == UiTexture::Font ? font_ : white_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace qh
