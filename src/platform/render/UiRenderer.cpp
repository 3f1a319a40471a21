/*
 * Uploads a UI draw list and its font atlas to GL and issues one call per planned run. Draw is the
 * entry point: it binds the vertex array, refreshes buffers or the font only when their source
 * changed, sets the state the runs share, then walks them in the order UiDrawOrder gave. The
 * caches compare the source's address and version, so a list or atlas changed in place must also
 * change its version to be seen. Construction, drawing and destruction all need the GL context to
 * be current.
 */
#include "platform/render/UiRenderer.h"

#include <epoxy/gl.h>

#include "platform/ui/UiDrawList.h"

namespace qh {

UiRenderer::UiRenderer(GlslDialect dialect)
    : solid_(dialect, kUiVertexShader, kUiSolidFragmentShader), text_(dialect, kUiVertexShader, kUiTextFragmentShader) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is recorded in the vertex array, unlike the GL_ARRAY_BUFFER one, so
    // binding vao_ later brings ibo_ back with it.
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

    // Until an atlas arrives, text samples full coverage.
    const std::uint8_t whiteTexel = 255;
    glGenTextures(1, &font_);
    // Rows of one-byte texels are tightly packed. Under GL's default alignment of 4, a row 5
    // texels wide would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, font_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &whiteTexel);
    glBindTexture(GL_TEXTURE_2D, 0);
    uSolidScreenSize_ = solid_.Uniform("uScreenSize");
    uTextScreenSize_ = text_.Uniform("uScreenSize");
    // The sampler's unit is kept in the program, so setting it once is enough; unit 0 matches the
    // GL_TEXTURE0 that Draw activates.
    if (text_.valid()) {
        glUseProgram(text_.id());
        glUniform1i(text_.Uniform("uTexture"), 0);
        glUseProgram(0);
    }
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &font_);
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::Upload(const UiDrawList& list, int screenWidth, int screenHeight) {
    // Planning comes first because the uploaded indices are the regrouped ones. Vertices keep
    // their list order, so the indices' values stay as they were.
    order_.Plan(list, screenWidth, screenHeight);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t vbytes = list.vertices.size() * sizeof(UiVertex);
    // Growing to twice the need spares reallocation while a list grows: 1000 bytes reserve 2000,
    // and later lists up to that size reuse the storage. The old contents may be dropped because
    // the full data is written right after.
    if (vbytes > vboCapacity_) {
        vboCapacity_ = vbytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    if (vbytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);  // the UI vertex array is bound by the caller
    const std::vector<std::uint32_t>& indices = order_.indices();
    const std::size_t ibytes = indices.size() * sizeof(std::uint32_t);
    if (ibytes > iboCapacity_) {
        iboCapacity_ = ibytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    if (ibytes) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices.data());
    uploadedList_ = &list;
    uploadedVersion_ = list.version;
    // The plan depends on the screen size too, through its grid and the backdrop test, so Draw
    // compares the size along with the list.
    plannedWidth_ = screenWidth;
    plannedHeight_ = screenHeight;
    ++uploads_;
}

void UiRenderer::UploadFont(const FontAtlas& font) {
    // The atlas is noted before it is checked, so an unusable one is not tried again every frame
    // until its version changes. Meanwhile the previous texture, or the white texel, stays in use.
    uploadedFont_ = &font;
    uploadedFontVersion_ = font.version;
    const auto expected = static_cast<std::size_t>(font.width) * static_cast<std::size_t>(font.height);
    // The sign tests come before the size test because a negative dimension would have wrapped in
    // the casts above.
    if (font.width <= 0 || font.height <= 0 || font.alpha.size() < expected) return;
    glBindTexture(GL_TEXTURE_2D, font_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width, font.height, 0, GL_RED, GL_UNSIGNED_BYTE, font.alpha.data());
}

// Uniforms live in their program, so they are set again only when the screen size changes.
void UiRenderer::SetScreenSize(int screenWidth, int screenHeight) {
    // The remembered size starts at 0 × 0, which Draw turns away, so the first frame sets both
    // programs.
    if (screenWidth == uniformWidth_ && screenHeight == uniformHeight_) return;
    uniformWidth_ = screenWidth;
    uniformHeight_ = screenHeight;
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    glUseProgram(text_.id());
    glUniform2f(uTextScreenSize_, w, h);
    glUseProgram(solid_.id());
    glUniform2f(uSolidScreenSize_, w, h);
}

// A filled rectangle over the whole screen costs the rasterizer a pass over every pixel; a
// clear is a plain fill. The scissor keeps it to the screen if the framebuffer is larger.
void UiRenderer::Clear(std::uint32_t rgba, int screenWidth, int screenHeight) {
    // The lowest byte is red: 0xFF804020 gives red 32/255, green 64/255, blue 128/255 and alpha 1.
    auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; };
    glScissor(0, 0, screenWidth, screenHeight);
    // glClear ignores the viewport but obeys the scissor, hence the test is switched on just for
    // this call.
    glEnable(GL_SCISSOR_TEST);
    glClearColor(channel(0), channel(8), channel(16), channel(24));
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void UiRenderer::Draw(const UiDrawList& list, const FontAtlas& font, int screenWidth, int screenHeight) {
    // Leaving here happens before any GL state is touched. It also guarantees the positive size
    // and valid programs that the steps below rely on.
    if (!solid_.valid() || !text_.valid() || list.batches.empty() || screenWidth <= 0 || screenHeight <= 0) return;
    // This has to precede Upload, which binds the index buffer and would otherwise record it in
    // whatever vertex array was bound.
    glBindVertexArray(vao_);
    if (&list != uploadedList_ || list.version != uploadedVersion_ || screenWidth != plannedWidth_ ||
        screenHeight != plannedHeight_)
        Upload(list, screenWidth, screenHeight);
    if (&font != uploadedFont_ || font.version != uploadedFontVersion_) UploadFont(font);

    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Alpha uses a factor of one for the source so that coverage adds up: 0.5 over an opaque pixel
    // stays 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    SetScreenSize(screenWidth, screenHeight);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_);
    // Each change of program or blending between draws costs the rasterizer a state copy,
    // so it happens only where the run's kind changes.
    unsigned program = 0;
    // Neither 0 nor -1 matches a real choice, so the first drawn run sets both program and
    // blending, whatever SetScreenSize or the caller left behind.
    int blending = -1;
    for (const UiRun& run : order_.runs()) {
        if (run.kind == UiRunKind::Clear) {
            Clear(run.rgba, screenWidth, screenHeight);
            continue;
        }
        const unsigned wanted = run.kind == UiRunKind::Text ? text_.id() : solid_.id();
        if (wanted != program) glUseProgram(program = wanted);
        // Text is blended as well, since its edges are partly covered.
        const int blend = run.kind == UiRunKind::Opaque ? 0 : 1;
        if (blend != blending) {
            if (blend) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
            blending = blend;
        }
        // With an index buffer bound, the last argument is a byte offset, not a pointer: a run
        // starting at index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(run.firstIndex) * sizeof(std::uint32_t)));
    }
    // Texture, blending and vertex array are put back to neutral. Depth testing and culling remain
    // off and the last program stays in use, so later drawing must set its own.
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace qh
