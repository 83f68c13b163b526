// The smallest program on the game's kind of context: SDL2 started as the desktop executable starts
// it, one texture, frames cleared and drawn as one full-screen quad.
//   minimal_gles_program WAIT_FILE
//     an offscreen OpenGL ES 2 context with a 1920 x 1080 target, 120 frames each finished: the
//     memory benchmark measures it beside the game offscreen.
//   minimal_gles_program --window SECONDS FRAME_TIMES WAIT_FILE
//     a 1920 x 1080 window made, vsynced and paced as the game's, for SECONDS of real time, each
//     frame's start written to FRAME_TIMES as the game's --frame-times writes it: the windowed frame
//     benchmark measures it beside the game in a window.
// After its frames it opens WAIT_FILE for writing (the benchmark's FIFO, so it waits there to be
// measured), then exits.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "e2d/desktop/DesktopWindow.h"
#include "e2d/desktop/FramePacer.h"
#include "e2d/desktop/FrameTimeLog.h"
#include "e2d/desktop/OffscreenContext.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr float kFrameInterval = 1.0f / 60;

GLuint shader(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// A textured full-screen quad, bound and ready to draw.
void prepareQuad() {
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
    static const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glViewport(0, 0, kWidth, kHeight);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
    glEnableVertexAttribArray(0);
}

// Opened while the context still stands, so what is measured there is what the frames needed.
void waitToBeMeasured(const char* waitFile) {
    if (std::FILE* wait = std::fopen(waitFile, "w")) std::fclose(wait);
}

void drawFrame() {
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

int runOffscreen(const char* waitFile) {
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS);
    auto context = e2d::desktop::OffscreenContext::create(kWidth, kHeight);
    if (!context) return 3;
    glBindFramebuffer(GL_FRAMEBUFFER, context->target().framebuffer);
    prepareQuad();
    for (int frame = 0; frame < 120; ++frame) {
        drawFrame();
        glFinish();
    }
    waitToBeMeasured(waitFile);
    return 0;
}

// The game's frame loop without the game: events, a frame drawn, the swap, the pacer's sleep.
int runWindowed(double seconds, const char* frameTimesFile, const char* waitFile) {
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS);
    auto window = e2d::desktop::DesktopWindow::create("minimal", kWidth, kHeight, e2d::GLContextAttrs{});
    if (!window) return 3;
    e2d::desktop::FrameTimeLog frameTimes;
    if (!frameTimes.open(frameTimesFile)) return 2;
    prepareQuad();
    e2d::desktop::FramePacer pacer;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (long frame = 0; std::chrono::steady_clock::now() < end; ++frame) {
        frameTimes.frameStarted(double(frame) * kFrameInterval, nullptr);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        pacer.nextDelta(kFrameInterval);
        drawFrame();
        window->swap();
        pacer.waitForNextFrame(kFrameInterval);
    }
    waitToBeMeasured(waitFile);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool windowed = argc == 5 && !std::strcmp(argv[1], "--window");
    if (argc != 2 && !windowed) {
        std::fprintf(stderr, "usage: %s WAIT_FILE\n       %s --window SECONDS FRAME_TIMES WAIT_FILE\n",
                     argv[0], argv[0]);
        return 2;
    }
    const int status = windowed ? runWindowed(std::atof(argv[2]), argv[3], argv[4]) : runOffscreen(argv[1]);
    SDL_Quit();
    return status;
}
