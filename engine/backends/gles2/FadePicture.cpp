/*
 * Keeps one texture with a framebuffer around it, into which a fade's outgoing screen is drawn
 * once, to be shown afterwards as a single quad. begin() leaves that framebuffer bound, so the
 * caller draws next and then binds its own target again; fits() tells whether the picture still
 * matches the frame.
 */
#include "internal/FadePicture.h"

#include <GLES2/gl2.h>

#include "e2d/base/Log.h"
#include "internal/TextureObject.h"

namespace e2d::gles2 {

bool FadePicture::begin(uint64_t fade, const Viewport& viewport, int width, int height) {
    // At an unchanged size the texture is reused with its old pixels, so the caller clears before
    // drawing.
    if (texture_ && (width != width_ || height != height_)) release();
    if (!texture_) {
        // Drawn back pixel for pixel over a target of its own size.
        texture_ = makeTexture(width, height, nullptr, GL_NEAREST);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        // WebGL 1 and some ES 2 drivers refuse an RGBA texture of some sizes as a colour attachment.
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            E2D_LOGW(
                "gles2",
                "a fade's picture cannot be drawn into (framebuffer status 0x%x): fades draw both screens",
                unsigned(status));
            // Deleting the bound framebuffer resets the binding to 0, so the caller must bind its
            // target after a failure too.
            release();
            return false;
        }
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    fade_ = fade;
    viewport_ = viewport;
    return true;
}

bool FadePicture::fits(const Viewport& v, int width, int height) const {
    const Viewport& o = viewport_;
    return width == width_ && height == height_ && v.frameWidth == o.frameWidth &&
           v.frameHeight == o.frameHeight && v.scaleX == o.scaleX && v.scaleY == o.scaleY &&
           v.offsetX == o.offsetX && v.offsetY == o.offsetY;
}

void FadePicture::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    forget();
}

// Deletes nothing: after a context loss the old names could belong to objects of the new context.
void FadePicture::forget() {
    framebuffer_ = texture_ = 0;
    fade_ = 0;
    width_ = height_ = 0;
}

}  // namespace e2d::gles2
