// The smallest program on the game's kind of context: SDL2 started as the desktop executable starts
// it, an offscreen OpenGL ES 2 context with a 1920 x 1080 target, one texture, frames cleared and
// drawn and finished. The memory benchmark measures it beside the game. After its frames it opens the
// file named on its command line for writing (the benchmark's FIFO, so it waits there to be
// measured), then exits.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>
#include <vector>

#include "e2d/desktop/OffscreenContext.h"

namespace {

GLuint shader(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WAIT_FILE\n", argv[0]);
        return 2;
    }
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS);
    auto context = e2d::desktop::OffscreenContext::create(1920, 1080);
    if (!context) return 3;

    GLuint program = glCreateProgram();
    glAttachShader(program, shader(GL_VERTEX_SHADER,
                                   "attribute vec2 p; varying vec2 uv; void main() { uv = p * 0.5 + 0.5; "
                                   "gl_Position = vec4(p, 0.0, 1.0); }"));
    glAttachShader(program, shader(GL_FRAGMENT_SHADER,
                                   "precision mediump float; uniform sampler2D t; varying vec2 uv; "
                                   "void main() { gl_FragColor = texture2D(t, uv); }"));
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    glUseProgram(program);

    std::vector<unsigned char> pixels(256 * 256 * 4, 200);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindFramebuffer(GL_FRAMEBUFFER, context->target().framebuffer);
    glViewport(0, 0, 1920, 1080);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
    glEnableVertexAttribArray(0);
    for (int frame = 0; frame < 120; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glFinish();
    }

    if (std::FILE* wait = std::fopen(argv[1], "w")) std::fclose(wait);
    SDL_Quit();
    return 0;
}
