#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace qh {

// An offscreen colour + depth framebuffer: what headless runs draw into, since a context
// without a display may have no default framebuffer.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)allocates when the size changes; false when the framebuffer is incomplete.
    bool Ensure(int width, int height);
    void Bind() const;
    // Copies the image to the default framebuffer (the window), scaled to its size.
    void BlitToWindow(glm::ivec2 windowSize) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

// RGBA8 pixels of the bound read framebuffer, rows from the top.
bool ReadFramebuffer(int width, int height, std::vector<std::uint8_t>& rgba);

}  // namespace qh
