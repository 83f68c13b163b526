// Bunny-style sprite benchmark, offscreen: N sprites from one atlas bounce around every frame. The
// engine (scene graph, schedule, draw list, GLES2 renderer) is timed against a hand-written loop that
// moves the same quads and feeds them to OpenGL ES 2 in one batch: the floor for this machine.
// Beside them SDL2's SDL_Renderer does the same work, per-sprite copies with its batching and one
// geometry call; the ratios are the engine's time over each. All finish the GPU work of each frame
// (glFinish), so the figures are whole frame times.
//
// A driver's speed moves between processes by itself (where its buffers land), so each contender
// runs in a process of its own, their order turned round every round, and the medians are compared.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "EngineSprites.h"
#include "RawGlesSprites.h"
#include "SdlRendererSprites.h"
#include "SpriteMovers.h"
#include "e2d/core/DrawList.h"
#include "e2d/core/Texture.h"
#include "e2d/core/View.h"
#include "e2d/desktop/OffscreenContext.h"
#include "e2d/gles2/GLES2Renderer.h"

namespace {

using namespace bench;

struct Contender {
    const char* key;  // its name on the child's command line
    const char* label;
};
constexpr Contender kContenders[] = {{"engine", "engine"},
                                     {"raw", "raw GLES2 loop"},
                                     {"sdl-copies", "SDL_Renderer copies"},
                                     {"sdl-geometry", "SDL_Renderer geometry"}};
constexpr int kContenderCount = 4;
constexpr int kNoContext = 3;  // a child's exit status when it has no GL here

int framesFor(int n) { return n >= 50000 ? 60 : 200; }

// One contender at one count; prints "figures MS CALLS SCENE-MS".
int runContender(const std::string& key, int n) {
    const int frames = framesFor(n);
    if (key == "sdl-copies" || key == "sdl-geometry") {
        const double ms = sdlRendererFrameMs(key == "sdl-copies" ? SdlWay::Copies : SdlWay::Geometry, n,
                                             frames, atlasPixels().data(), kAtlasCells * kCellPixels);
        if (ms < 0) return 1;
        std::printf("figures %.6f 0 0\n", ms);
        return 0;
    }
    auto context = e2d::desktop::OffscreenContext::create(kWidth, kHeight);
    if (!context) return kNoContext;
    auto renderer = e2d::gles2::GLES2Renderer::create();
    renderer->setTarget(context->target());
    const int side = kAtlasCells * kCellPixels;
    e2d::RefPtr<e2d::Texture> atlas =
        e2d::Texture::createWithPixels(side, side, atlasPixels(), "bench-atlas");
    if (key == "engine") {
        const EngineFigures f = engineFrameMs(atlas.get(), *renderer, n, frames);
        std::printf("figures %.6f %zu %.6f\n", f.ms, f.drawCalls, f.sceneMs);
        return 0;
    }
    // The raw loop draws with the renderer's own upload of the atlas, so both sample the same texture.
    e2d::DrawList one;
    e2d::DrawQuad q;
    q.texture = atlas.get();
    one.add(q);
    renderer->render(one, e2d::View::create("upload", e2d::Size(kWidth, kHeight))->getViewport());
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, context->target().framebuffer);
    glViewport(0, 0, kWidth, kHeight);
    std::printf("figures %.6f 0 0\n", rawGlesFrameMs(GLuint(bound), n, frames));
    return 0;
}

struct Run {
    int status = -1;
    double ms = 0;
    std::size_t drawCalls = 0;
    double sceneMs = 0;
};

Run runChildContender(const std::string& self, const std::string& key, int n) {
    const std::string output =
        (std::filesystem::temp_directory_path() / ("sprite-batch-bench-" + std::to_string(getpid()) + ".txt"))
            .string();
    Run run;
    run.status = waitChild(startChild(self, {"--contender", key, "--sprites", std::to_string(n)}, output));
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word;
        if (words >> word && word == "figures") words >> run.ms >> run.drawCalls >> run.sceneMs;
    }
    std::filesystem::remove(output);
    return run;
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one.empty() ? "unknown" : one;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t h = v.size() / 2;
    return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string contender;
    int sprites = 0, rounds = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--contender") contender = argv[i + 1];
        if (flag == "--sprites") sprites = std::atoi(argv[i + 1]);
        if (flag == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    if (!contender.empty()) return runContender(contender, sprites);

    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::vector<int> counts = {1000, 10000, 50000};
    // ms[count][contender], one entry a round; empty for a contender that could not run here.
    std::vector<std::vector<std::vector<double>>> ms(counts.size(),
                                                     std::vector<std::vector<double>>(kContenderCount));
    std::vector<std::size_t> drawCalls(counts.size());
    std::vector<std::vector<double>> sceneMs(counts.size());
    const std::string loadBefore = loadAverage();
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t c = 0; c < counts.size(); ++c) {
            for (int k = 0; k < kContenderCount; ++k) {
                const int who = (k + round) % kContenderCount;
                const Run run = runChildContender(self, kContenders[who].key, counts[c]);
                if (run.status == kNoContext) {
                    std::printf(
                        "sprite_batch_bench: no offscreen OpenGL ES 2 context here; nothing measured\n");
                    return 0;
                }
                if (run.status != 0) continue;
                ms[c][std::size_t(who)].push_back(run.ms);
                if (who == 0) {
                    drawCalls[c] = run.drawCalls;
                    sceneMs[c].push_back(run.sceneMs);
                }
            }
        }
    }
    std::printf(
        "each contender in a process of its own, %d rounds in turned order; median ms a frame "
        "[least - most]; load average %s at the start, %s at the end\n",
        rounds, loadBefore.c_str(), loadAverage().c_str());
    for (std::size_t c = 0; c < counts.size(); ++c) {
        std::printf("%d sprites\n", counts[c]);
        std::vector<double> medians(kContenderCount, 0);
        for (int k = 0; k < kContenderCount; ++k) {
            const std::vector<double>& runs = ms[c][std::size_t(k)];
            if (runs.empty()) {
                std::printf("  %-22s did not run here\n", kContenders[k].label);
                continue;
            }
            medians[std::size_t(k)] = median(runs);
            std::printf("  %-22s %9.3f [%.3f - %.3f]", kContenders[k].label, medians[std::size_t(k)],
                        *std::min_element(runs.begin(), runs.end()),
                        *std::max_element(runs.begin(), runs.end()));
            if (k == 0) std::printf("  %zu draw calls", drawCalls[c]);
            std::printf("\n");
            if (k == 0) {
                const std::vector<double>& scene = sceneMs[c];
                std::printf("    its update and draw list alone %.3f [%.3f - %.3f]\n", median(scene),
                            *std::min_element(scene.begin(), scene.end()),
                            *std::max_element(scene.begin(), scene.end()));
            }
        }
        if (medians[0] == 0) continue;
        std::printf("  engine over");
        for (int k = 1; k < kContenderCount; ++k) {
            if (medians[std::size_t(k)] > 0)
                std::printf("%s %s %.2f", k > 1 ? "," : "", kContenders[k].label,
                            medians[0] / medians[std::size_t(k)]);
        }
        std::printf("\n");
    }
    return 0;
}
