#pragma once
// The sprite benchmark's floor: a hand-written loop that moves the quads and feeds them to OpenGL ES 2
// in one batch, with no scene graph between.

#include <GLES2/gl2.h>

namespace bench {

/// Milliseconds a frame for `n` sprites drawn from `texture` into the bound framebuffer, GPU work
/// finished.
double rawGlesFrameMs(GLuint texture, int n, int frames);

}  // namespace bench
