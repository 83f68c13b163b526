#pragma once
// The engine doing the sprite benchmark's work: a scene of N sprites, one schedule moving them, the
// frame loop's update, draw list and GLES2 renderer.

#include <cstddef>

namespace e2d {
class Texture;
namespace gles2 {
class GLES2Renderer;
}
}  // namespace e2d

namespace bench {

struct EngineFigures {
    double ms = 0;  // a frame, GPU work finished
    std::size_t drawCalls = 0;
    double sceneMs = 0;  // a frame of the update and the draw list's build alone, no renderer
};

EngineFigures engineFrameMs(e2d::Texture* atlas, e2d::gles2::GLES2Renderer& renderer, int n, int frames);

}  // namespace bench
