/*
 * Owns one framebuffer with a colour and a depth renderbuffer, and reads pixels back from
 * whichever framebuffer is bound. Ensure has to succeed before Bind or BlitToWindow, since a name
 * of 0 means the default framebuffer. All GL calls, the destructor's included, need the owning
 * context to be current.
 */
#include "platform/render/RenderTarget.h"

#include <epoxy/gl.h>

#include <cstring>

#include "platform/core/Log.h"

namespace qh {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second call do nothing and force the next Ensure to allocate.
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::Ensure(int width, int height) {
    if (fbo_ && width == width_ && height == height_) return true;
    // Comes before the size check, so a zero size also frees the old buffers and leaves width and
    // height at 0.
    Release();
    if (width <= 0 || height <= 0) return false;
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("render: offscreen framebuffer incomplete");
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void RenderTarget::BlitToWindow(glm::ivec2 windowSize) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied; the depth buffer stays behind.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool ReadFramebuffer(int width, int height, std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    // Drains errors left by earlier calls, so that the check after glReadPixels speaks for that
    // call alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL counts rows from the bottom; images count them from the top.
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends; with 5 rows, 0 and 4 then 1 and 3 change places and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return true;
}

}  // namespace qh
