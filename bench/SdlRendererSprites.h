#pragma once
// SDL2's SDL_Renderer doing the sprite benchmark's work, on its OpenGL ES 2 back end in a window of
// SDL's offscreen video driver: the same movers, the same atlas, two ways of handing them over.

#include <cstdint>

namespace bench {

enum class SdlWay {
    Copies,    // one SDL_RenderCopyF a sprite, SDL's batching on
    Geometry,  // every sprite in one SDL_RenderGeometry call
};

/// Milliseconds a frame for `n` sprites, or -1 (after one line) when SDL cannot open its renderer here.
double sdlRendererFrameMs(SdlWay way, int n, int frames, const uint8_t* atlasRgba, int atlasSide);

}  // namespace bench
