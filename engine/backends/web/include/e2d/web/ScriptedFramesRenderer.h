#pragma once

#include "e2d/backend/Renderer.h"

namespace e2d::web {

/// Scripted runs draw only the frames a screenshot takes, and every so often one to show progress:
/// the software rasterisers of test machines are slow, and the game does not depend on drawing.
class ScriptedFramesRenderer : public Renderer {
public:
    explicit ScriptedFramesRenderer(Renderer& renderer) : renderer_(renderer) {}
    void drawNextFrame(bool draw) { draw_ = draw; }
    void render(const DrawList& list, const Viewport& viewport) override {
        if (draw_) renderer_.render(list, viewport);
    }
    void textureReleased(const Texture& texture) override { renderer_.textureReleased(texture); }
    void graphicsContextRecreated() override { renderer_.graphicsContextRecreated(); }

private:
    Renderer& renderer_;
    bool draw_ = true;
};

}  // namespace e2d::web
