#pragma once
// What the frame loop hands a backend's renderer, and the renderer hook itself.

#include <algorithm>

#include "e2d/core/DrawList.h"

namespace e2d {

/// How design points land on the framebuffer: pixel = offset + point * scale, y up from the bottom.
struct Viewport {
    int frameWidth = 0, frameHeight = 0;
    float scaleX = 1, scaleY = 1;
    float offsetX = 0, offsetY = 0;

    /// The design area that shows, in design points: inside the frame and clear of the bars.
    Rect picture() const {
        if (scaleX <= 0 || scaleY <= 0) return Rect();
        const float minX = std::max(0.0f, -offsetX / scaleX), minY = std::max(0.0f, -offsetY / scaleY);
        const float maxX =
            std::min((float(frameWidth) - 2 * offsetX) / scaleX, (float(frameWidth) - offsetX) / scaleX);
        const float maxY =
            std::min((float(frameHeight) - 2 * offsetY) / scaleY, (float(frameHeight) - offsetY) / scaleY);
        return Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
    }
};

/// Backend hook: draws one frame's list. Implementations: recording (headless), OpenGL ES 2.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const DrawList& list, const Viewport& viewport) = 0;
    /// A texture was destroyed; free whatever the renderer made of it.
    virtual void textureReleased(const Texture&) {}
    /// The GL context was lost and a new one is current: every GPU object of the old one is gone and
    /// must be made again before the next frame. Renderers without a GL context leave it empty.
    virtual void graphicsContextRecreated() {}
    /// `texture` will be drawn soon (an atlas just loaded, an image decoded ahead): a renderer may
    /// upload it over the coming frames within a budget of its own, ahead of its first draw. It stays
    /// valid until textureReleased.
    virtual void uploadAhead(const Texture&) {}
    /// The scene that was running has been left: what it alone drew need no longer be kept.
    virtual void sceneLeft() {}
};

}  // namespace e2d
