#pragma once
// The screen going away in a cross-fade, drawn once into a texture of the target's size: the rest of
// the fade draws it in place of that screen's quads, so their images can go before the coming
// screen's are decoded.

#include <cstdint>

#include "e2d/backend/Renderer.h"

namespace e2d::gles2 {

class FadePicture {
public:
    FadePicture() = default;
    ~FadePicture() { release(); }
    FadePicture(const FadePicture&) = delete;
    FadePicture& operator=(const FadePicture&) = delete;

    /// Binds a framebuffer that draws into the picture of `fade`, made for `viewport` on a target of
    /// `width` x `height`; false (nothing bound, no picture) when the driver cannot draw into it.
    bool begin(uint64_t fade, const Viewport& viewport, int width, int height);
    /// Whether the picture shows `fade`'s outgoing screen as it would land now.
    bool holds(uint64_t fade) const { return texture_ && fade_ == fade; }
    bool fits(const Viewport& viewport, int width, int height) const;
    uint64_t fade() const { return fade_; }
    /// The picture's texture: row 0 at the bottom, the target's size; 0 for none.
    unsigned texture() const { return texture_; }
    /// Deletes the GL objects.
    void release();
    /// The context they lived in is gone with them: nothing to delete.
    void forget();

private:
    unsigned framebuffer_ = 0, texture_ = 0;
    uint64_t fade_ = 0;
    Viewport viewport_;
    int width_ = 0, height_ = 0;
};

}  // namespace e2d::gles2
