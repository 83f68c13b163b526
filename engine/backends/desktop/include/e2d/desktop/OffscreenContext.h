#pragma once
// An OpenGL ES 2 context with no display at all (Mesa's surfaceless EGL platform) drawing into a
// framebuffer object: offscreen runs, golden images and benchmarks.

#include <memory>

#include "e2d/gles2/GLES2Renderer.h"

namespace e2d::desktop {

class OffscreenContext {
public:
    /// A current context with a width x height target; null (after one log line) when EGL or GL is
    /// missing or refuses.
    static std::unique_ptr<OffscreenContext> create(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    const gles2::RenderTarget& target() const { return target_; }
    /// Gives the target a new size; false when the framebuffer cannot be made.
    bool resize(int width, int height);
    /// Destroys the context with every object in it and makes a new current one with a target of the
    /// same size, as a system that drops contexts does; false (one log line) when it cannot.
    bool recreate();

private:
    OffscreenContext() = default;
    bool init(int width, int height);
    bool makeContext();
    void destroyContext();
    void* display_ = nullptr;  // EGLDisplay
    void* config_ = nullptr;   // EGLConfig; none where EGL allows contexts without one
    void* context_ = nullptr;  // EGLContext
    unsigned colorTexture_ = 0;
    gles2::RenderTarget target_;
};

}  // namespace e2d::desktop
