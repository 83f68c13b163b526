#pragma once

#include "e2d/backend/Renderer.h"

namespace e2d::headless {

/// Keeps the last frame's draw list and counts frames and draw calls, for tests and benchmarks.
class RecordingRenderer : public Renderer {
public:
    void render(const DrawList& list, const Viewport& viewport) override;
    void graphicsContextRecreated() override { ++contexts_; }
    const DrawList& lastFrame() const { return last_; }
    const Viewport& lastViewport() const { return viewport_; }
    std::size_t framesRendered() const { return frames_; }
    /// Draw calls the last frame would take with batching by texture and blend mode.
    std::size_t lastBatchCount() const { return batches_; }
    /// How often it was told that its GL context was made anew.
    int contextsRecreated() const { return contexts_; }

private:
    DrawList last_;
    Viewport viewport_;
    std::size_t frames_ = 0, batches_ = 0;
    int contexts_ = 0;
};

}  // namespace e2d::headless
