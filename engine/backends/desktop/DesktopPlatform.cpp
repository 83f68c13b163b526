#include "e2d/desktop/DesktopPlatform.h"

#include <SDL.h>

#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "e2d/backend/SceneDump.h"
#include "e2d/backend/SilentAudioBackend.h"
#include "e2d/base/Log.h"
#include "e2d/core/FrameLoop.h"
#include "e2d/core/TextureCache.h"
#include "e2d/desktop/DesktopWindow.h"
#include "e2d/desktop/OffscreenContext.h"
#include "e2d/desktop/SdlMixerAudioBackend.h"
#include "e2d/formats/PngWriter.h"

namespace e2d::desktop {

namespace {
const char* kTag = "desktop";
constexpr int kTouchId = 0;
}  // namespace

DesktopPlatform::DesktopPlatform(const DesktopDef& def) : def_(def), input_(host_, def.keyTouchPoint) {}

DesktopPlatform::~DesktopPlatform() { stopGraphics(); }

bool DesktopPlatform::startGraphics(const GLContextAttrs& attrs) {
    const int w = int(def_.frameSize.width), h = int(def_.frameSize.height);
    if (!def_.offscreen) {
        // The launch code retitles the window through createWindowView.
        window_ = DesktopWindow::create("e2d", w, h, attrs);
        if (!window_) {
            std::printf("No display: running offscreen instead.\n");
            std::fflush(stdout);
            def_.offscreen = true;
        }
    }
    if (def_.offscreen) {
        // Offscreen, images are decoded when first drawn, and most frames are never drawn: the GL
        // driver too is loaded only when one is, unless every frame is.
        TextureCache::getInstance().setDecodeOnFirstUse(true);
        return def_.drawEveryFrame ? startOffscreenGraphics() : true;
    }
    renderer_ = gles2::GLES2Renderer::create();
    if (!renderer_) return false;
    renderer_->setTarget(window_ ? window_->target() : offscreen_->target());
    host_.setRenderer(renderer_.get());
    return true;
}

bool DesktopPlatform::startOffscreenGraphics() {
    offscreen_ = OffscreenContext::create(int(def_.frameSize.width), int(def_.frameSize.height));
    if (!offscreen_) return false;
    renderer_ = gles2::GLES2Renderer::create();
    if (!renderer_) return false;
    renderer_->setTarget(offscreen_->target());
    host_.setRenderer(renderer_.get());
    return true;
}

void DesktopPlatform::stopGraphics() {
    // Scenes and textures go first: the renderer frees its GL objects while its context still exists.
    host_.shutdown();
    renderer_.reset();
    offscreen_.reset();
    window_.reset();
}

int DesktopPlatform::run(Application& app) {
    bool scriptQuits = false;
    if (!def_.scriptFile.empty()) {
        // A script that is not there plays nothing: a typo in a check must fail it, not pass it.
        auto script = ScenarioScript::load(def_.scriptFile);
        if (!script) return 2;
        for (const auto& c : script->commands()) scriptQuits |= c.kind == ScenarioCommand::Kind::Quit;
        script_.emplace(std::move(*script));
    }
    if (!def_.frameTimesFile.empty() && !frameTimes_.open(def_.frameTimesFile)) return 2;

#ifdef __GLIBC__
    // Decoded images and the software driver's copies of textures are megabytes each. glibc's moving
    // threshold soon puts blocks that size in the heap, which keeps what they leave when freed (about
    // 55 MB in a level); at a fixed threshold each has its own mapping, given back whole when freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    FrameLoop& loop = FrameLoop::getInstance();
    if (!startGraphics(host_.prepare(app))) {
        std::printf("No OpenGL ES 2 context could be made, neither in a window nor offscreen.\n");
        stopGraphics();
        return 3;
    }
    urls_ = std::make_unique<UrlOpener>(!def_.offscreen);
    if (def_.offscreen) {
        audio_ = std::make_unique<SilentAudioBackend>();
    } else {
        audio_ = std::make_unique<SdlMixerAudioBackend>(def_.silentAudio);
    }

    // A script steps the virtual clock even in a window and loads in one frame, as offscreen; a
    // replay loads as the run it holds did (set before the recorder notes how this run loads).
    TextureCache& textures = TextureCache::getInstance();
    if (script_ && !def_.loadAcrossFrames) textures.setLoadAcrossFrames(false);
    if (def_.replay) textures.setLoadAcrossFrames(def_.replay->loadedAcrossFrames);
    stopAt_ = def_.seconds;
    if (def_.replay) {
        replayPlayer_.emplace(*def_.replay);
        stopAt_ = 0;
    } else if (!def_.recordTo.empty()) {
        recorder_.start(host_, def_.seed, uint32_t(def_.frameSize.width), uint32_t(def_.frameSize.height),
                        def_.settingsAtStart);
    }
    if (def_.offscreen && stopAt_ <= 0 && !scriptQuits && !replayPlayer_) {
        stopAt_ = kDefaultOffscreenSeconds;
        E2D_LOGI(kTag, "offscreen run without an end: stopping after %.0f s of game time", stopAt_);
    }

    int status = 0;
    if (!host_.launch()) {
        E2D_LOGE(kTag, "the application did not finish launching");
        status = 1;
    }
    if (!loop.getView()) E2D_LOGW(kTag, "the application made no view: nothing will be drawn");

    // A quit ends the run after the frame it came in, so screenshots due with it are still taken.
    while (status == 0 && !timeIsUp() && !(replayPlayer_ && replayPlayer_->finished())) {
        frameTimes_.frameStarted(now_, loop.getRunningScene());
        if (window_) pollEvents();
        if (script_) script_->runDue(now_, *this);
        const float interval = loop.getFrameInterval();
        // Scripted windowed runs keep real-time pacing but step like offscreen runs, so the same
        // script gives the same frames in a window and offscreen.
        const float measured = window_ ? pacer_.nextDelta(interval) : interval;
        float dt = script_ ? interval : measured;
        if (replayPlayer_) dt = replayPlayer_->next(host_, [this](const ReplayEvent& e) { replayed(e); });
        if (recorder_.isRecording()) recorder_.frame(dt);
        now_ += dt;
        // Offscreen, a frame nobody sees is not drawn; one that is drawn is finished before the next,
        // so frames never queue up in the driver.
        const bool draw = window_ || def_.drawEveryFrame || !screenshots_.empty();
        if (draw && !renderer_ && !startOffscreenGraphics()) {
            std::printf("No OpenGL ES 2 context could be made offscreen for a screenshot.\n");
            status = 3;
            break;
        }
        host_.tick(dt, draw);
        if (draw && !window_) renderer_->finish();
        if (def_.sampleRun) def_.sampleRun();
        writeScreenshots();
        urls_->reap();
        if (quit_) break;
        if (window_) {
            window_->swap();
            pacer_.waitForNextFrame(interval);
        }
    }

    status = finishRun(status);
    stopGraphics();
    return status;
}

void DesktopPlatform::replayed(const ReplayEvent& e) {
    switch (e.kind) {
        case ReplayEvent::Kind::Background: setBackground(true); break;
        case ReplayEvent::Kind::Foreground: setBackground(false); break;
        case ReplayEvent::Kind::Resize:
            if (View* view = FrameLoop::getInstance().getView())
                view->setFrameSize(Size(e.location.x, e.location.y));
            break;
        default: break;
    }
}

int DesktopPlatform::finishRun(int status) {
    const uint64_t hash = def_.runHash ? def_.runHash() : 0;
    if (replayPlayer_) {
        const uint64_t recorded = replayPlayer_->replay().runHash;
        if (hash == recorded) {
            std::printf("replay: the same run (hash %llu)\n", (unsigned long long)hash);
        } else {
            std::printf("replay: a different run (recorded %llu, replayed %llu)\n",
                        (unsigned long long)recorded, (unsigned long long)hash);
            if (status == 0) status = 4;
        }
    } else if (def_.runHash) {
        std::printf("run hash %llu\n", (unsigned long long)hash);
    }
    if (recorder_.isRecording()) {
        recorder_.stop();
        recorder_.replay().runHash = hash;
        for (const std::string& path : def_.recordTo) {
            if (writeReplayFile(path, recorder_.replay())) {
                E2D_LOGI(kTag, "replay written to %s", path.c_str());
            } else {
                E2D_LOGE(kTag, "could not write the replay %s", path.c_str());
            }
        }
    }
    std::fflush(stdout);
    return status;
}

bool DesktopPlatform::timeIsUp() const { return stopAt_ > 0 && now_ >= stopAt_ - 1e-6; }

void DesktopPlatform::pollEvents() {
    SDL_Event event;
    FrameLoop& loop = FrameLoop::getInstance();
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            quit_ = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            // A replay in a window keeps the recorded size and focus; only its own events move them.
            if (replayPlayer_) continue;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    renderer_->setTarget(window_->target());
                    if (View* view = loop.getView()) {
                        view->setFrameSize(
                            Size(float(window_->target().width), float(window_->target().height)));
                    }
                    if (recorder_.isRecording())
                        recorder_.resize(float(window_->target().width), float(window_->target().height));
                    break;
                case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
                case SDL_WINDOWEVENT_RESTORED: minimized_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
                default: break;
            }
            setBackground(minimized_ || focusLost_);
        }
        if (replayPlayer_) continue;  // the replay is the only input
        if (input_.handle(event, window_->pixelsPerWindowUnit()) == SdlInput::Request::ToggleFullscreen) {
            window_->toggleFullscreen();
        }
    }
}

void DesktopPlatform::setBackground(bool background) {
    if (background == host_.isInBackground()) return;
    if (recorder_.isRecording()) recorder_.background(background);
    if (background) {
        input_.cancel();
        host_.enterBackground();
    } else {
        host_.enterForeground();
    }
}

void DesktopPlatform::loseGraphicsContext() {
    if (!renderer_) {
        host_.graphicsContextRecreated();  // no context yet: nothing was lost
        return;
    }
    const bool made = window_ ? window_->recreateContext() : offscreen_->recreate();
    if (!made) {
        E2D_LOGE(kTag, "no new GL context after the lost one: the run ends");
        quit_ = true;
        return;
    }
    renderer_->setTarget(window_ ? window_->target() : offscreen_->target());
    host_.graphicsContextRecreated();
}

void DesktopPlatform::writeScreenshots() {
    if (screenshots_.empty()) return;
    const std::vector<uint8_t> pixels = renderer_->readPixels();
    const gles2::RenderTarget& t = renderer_->getTarget();
    for (const std::string& file : screenshots_) {
        if (writePng(file, t.width, t.height, pixels)) E2D_LOGI(kTag, "screenshot %s", file.c_str());
    }
    screenshots_.clear();
}

View* DesktopPlatform::createWindowView(const std::string& title) {
    if (window_) window_->setTitle(title);
    // Offscreen the context may come later, with the frame size asked for.
    const Size frame = renderer_
                           ? Size(float(renderer_->getTarget().width), float(renderer_->getTarget().height))
                           : def_.frameSize;
    return View::create(title, frame);
}

bool DesktopPlatform::openURL(const std::string& url) { return urls_ && urls_->open(url); }

void DesktopPlatform::scenarioPress(Vec2 designPoint) {
    scriptPressed_ = true;
    host_.touchBegan(kTouchId, designPoint);
    lastScriptPoint_ = designPoint;
}

void DesktopPlatform::scenarioRelease() {
    if (!scriptPressed_) return;
    scriptPressed_ = false;
    host_.touchEnded(kTouchId, lastScriptPoint_);
}

void DesktopPlatform::scenarioKey(KeyCode key, bool down) { input_.key(key, down); }

void DesktopPlatform::scenarioDump(const std::string& file) {
    if (writeSceneDump(file)) E2D_LOGI(kTag, "scene dump %s", file.c_str());
}

}  // namespace e2d::desktop
