#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace e2d::gles2 {

/// A new RGBA texture, bound, clamped at its edges and sampled with `filter`; `rgba` may be null
/// (the pixels come later). ES 2 samples non-power-of-two textures only when clamped, without mipmaps.
GLuint makeTexture(int width, int height, const uint8_t* rgba, GLint filter);

}  // namespace e2d::gles2
