#include "e2d/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "e2d/backend/SceneDump.h"
#include "e2d/backend/SilentAudioBackend.h"
#include "e2d/base/Log.h"
#include "e2d/base/Random.h"
#include "e2d/base/StringUtils.h"
#include "e2d/core/Application.h"
#include "e2d/core/Files.h"
#include "e2d/core/FrameLoop.h"
#include "e2d/core/SettingsStore.h"
#include "e2d/core/TextureCache.h"
#include "e2d/web/WebAudioBackend.h"

extern "C" {
// web_library.js
void e2d_storage_save();
void e2d_open_link(const char* url);
void e2d_page_screenshot(const char* name, int width, int height, const uint8_t* rgba);
void e2d_page_dump(const char* name, const char* json);
void e2d_page_event(const char* name);
void e2d_page_log(int level, const char* text);
void e2d_page_frame_time(double milliseconds);
void e2d_page_lose_context(const char* canvas);
}

namespace e2d::web {

namespace {
const char* kTag = "web";
// Where the page packs the asset tree, and the folder web_pre.js keeps in IndexedDB.
const char* kAssetRoot = "/assets";
const char* kSettingsDir = "/settings";
// A longer gap (a stalled tab) is taken as one long frame, not as a jump of the game world.
constexpr double kMaxFrameSeconds = 0.1;
// Space and Up hold a touch here, in fractions of the visible area, as on the desktop.
const Vec2 kKeyTouchPoint(0.5f, 0.3f);
// A scripted run shows one frame in this many, besides those its screenshots take.
constexpr uint64_t kScriptedFramesShown = 30;
}  // namespace

WebPlatform::WebPlatform(WebDef def) : def_(std::move(def)), host_(*this), input_(host_, kKeyTouchPoint) {}

WebPlatform::~WebPlatform() {
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    // Scenes and textures go first, while the renderer's context still exists.
    host_.shutdown();
    scriptedFrames_.reset();
    renderer_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebPlatform::start(Application& app) {
    setLogSink([](LogLevel level, const std::string& tag, const std::string& text) {
        e2d_page_log(int(level), (tag + ": " + text).c_str());
    });
    FrameLoop& loop = FrameLoop::getInstance();
    Files::getInstance().setAssetRoot(kAssetRoot);
    SettingsStore& settings = SettingsStore::getInstance();
    settings.setDirectory(kSettingsDir);
    settings.setSavedListener([] { e2d_storage_save(); });

    if (!def_.scriptFile.empty()) {
        if (auto script = ScenarioScript::load(def_.scriptFile)) script_.emplace(std::move(*script));
    }
    if (!makeContext(host_.prepare(app))) {
        E2D_LOGE(kTag, "this browser gives the page no WebGL context: the game cannot be drawn");
        e2d_page_event("no-webgl");
        return false;
    }
    // Scripted runs repeat exactly: fixed frame steps, one seed, sounds timed silently and loading
    // in one frame, as offscreen.
    setRandomSeed(script_ ? 1 : uint64_t(emscripten_get_now() * 1000));
    if (script_) TextureCache::getInstance().setLoadAcrossFrames(false);
    if (!script_ && WebAudioBackend::isAvailable()) {
        audio_ = std::make_unique<WebAudioBackend>();
    } else {
        audio_ = std::make_unique<SilentAudioBackend>();
    }

    input_.attach(def_.canvas);
    const char* canvas = def_.canvas.c_str();
    emscripten_set_visibilitychange_callback(
        this, EM_TRUE, [](int, const EmscriptenVisibilityChangeEvent* e, void* self) -> EM_BOOL {
            static_cast<WebPlatform*>(self)->setBackground(e->hidden);
            return EM_FALSE;
        });
    emscripten_set_webglcontextlost_callback(
        canvas, this, EM_TRUE, [](int, const void*, void* self) -> EM_BOOL {
            static_cast<WebPlatform*>(self)->contextLost();
            return EM_TRUE;  // tells the browser the page wants its context back
        });
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_TRUE,
                                                 [](int, const void*, void* self) -> EM_BOOL {
                                                     static_cast<WebPlatform*>(self)->contextRestored();
                                                     return EM_TRUE;
                                                 });

    if (!host_.launch()) E2D_LOGE(kTag, "the application did not finish launching");
    if (!loop.getView()) E2D_LOGW(kTag, "the application made no view: nothing will be drawn");
    emscripten_request_animation_frame_loop(
        [](double timeMs, void* self) -> EM_BOOL { return static_cast<WebPlatform*>(self)->frame(timeMs); },
        this);
    return true;
}

bool WebPlatform::makeContext(const GLContextAttrs& wanted) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // The picture is opaque: an alpha channel would only let the page show through.
    attrs.alpha = EM_FALSE;
    attrs.depth = wanted.depthBits > 0;
    attrs.stencil = wanted.stencilBits > 0;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_TRUE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    context_ = emscripten_webgl_create_context(def_.canvas.c_str(), &attrs);
    if (context_ <= 0) return false;
    emscripten_webgl_make_context_current(context_);
    renderer_ = gles2::GLES2Renderer::create();
    if (!renderer_) return false;
    followCanvasSize();
    installRenderer();
    return true;
}

void WebPlatform::installRenderer() {
    if (script_) {
        scriptedFrames_ = std::make_unique<ScriptedFramesRenderer>(*renderer_);
        host_.setRenderer(scriptedFrames_.get());
    } else {
        host_.setRenderer(renderer_.get());
    }
}

void WebPlatform::followCanvasSize() {
    const char* canvas = def_.canvas.c_str();
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, int(std::lround(cssWidth * ratio)));
    const int height = std::max(1, int(std::lround(cssHeight * ratio)));
    int current[2] = {0, 0};
    emscripten_get_canvas_element_size(canvas, &current[0], &current[1]);
    if (current[0] != width || current[1] != height)
        emscripten_set_canvas_element_size(canvas, width, height);
    if (renderer_) renderer_->setTarget(gles2::RenderTarget{0, width, height});
    View* view = FrameLoop::getInstance().getView();
    const Size pixels{float(width), float(height)};
    if (view &&
        (view->getFrameSize().width != pixels.width || view->getFrameSize().height != pixels.height)) {
        view->setFrameSize(pixels);
    }
}

bool WebPlatform::frame(double timeMs) {
    // The lost event comes a little later than the loss itself: no frame runs in between.
    if (!contextLost_ && emscripten_is_webgl_context_lost(context_)) contextLost();
    if (contextLost_) {
        lastFrameMs_ = -1;
        return EM_TRUE;  // nothing can be drawn until the browser restores the context
    }
    followCanvasSize();
    FrameLoop& loop = FrameLoop::getInstance();
    const float interval = loop.getFrameInterval();
    float dt = interval;
    if (script_) {
        script_->runDue(scriptTime_, *this);
        scriptTime_ += dt;
        scriptedFrames_->drawNextFrame(!screenshots_.empty() || frames_ % kScriptedFramesShown == 0);
    } else if (lastFrameMs_ >= 0) {
        dt = float(std::clamp((timeMs - lastFrameMs_) / 1000.0, 0.0, kMaxFrameSeconds));
    }
    lastFrameMs_ = timeMs;
    const double workStart = emscripten_get_now();
    host_.tick(dt);
    e2d_page_frame_time(emscripten_get_now() - workStart);
    ++frames_;
    takeScreenshots();
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        e2d_page_event("first-frame");
    }
    if (quit_) {
        E2D_LOGI(kTag, "the script has ended");
        e2d_page_event("script-ended");
        return EM_FALSE;
    }
    return EM_TRUE;
}

void WebPlatform::setBackground(bool background) {
    if (background == host_.isInBackground()) return;
    if (background) {
        input_.cancelAll();
        host_.enterBackground();
        e2d_page_event("background");
    } else {
        lastFrameMs_ = -1;  // the hidden time is no frame of the game
        host_.enterForeground();
        e2d_page_event("foreground");
    }
}

void WebPlatform::contextLost() {
    if (contextLost_) return;
    contextLost_ = true;
    E2D_LOGW(kTag, "the WebGL context was lost; the game is drawn again when the browser restores it");
}

void WebPlatform::contextRestored() {
    emscripten_webgl_make_context_current(context_);
    // The extensions enabled at creation are gone with the lost context, though still listed: the
    // renderer's 32-bit indices need theirs again.
    emscripten_webgl_enable_extension(context_, "OES_element_index_uint");
    // The renderer makes its shaders and buffers again and uploads every texture from its file.
    host_.graphicsContextRecreated();
    contextLost_ = false;
    E2D_LOGI(kTag, "the WebGL context is back");
    e2d_page_event("context-restored");
}

void WebPlatform::takeScreenshots() {
    if (screenshots_.empty()) return;
    const std::vector<uint8_t> pixels = renderer_->readPixels();
    const gles2::RenderTarget& t = renderer_->getTarget();
    for (const std::string& name : screenshots_) {
        e2d_page_screenshot(name.c_str(), t.width, t.height, pixels.data());
        E2D_LOGI(kTag, "screenshot %s", name.c_str());
    }
    screenshots_.clear();
}

View* WebPlatform::createWindowView(const std::string& title) {
    emscripten_set_window_title(title.c_str());
    const gles2::RenderTarget& t = renderer_ ? renderer_->getTarget() : gles2::RenderTarget{};
    return View::create(title, Size(float(t.width), float(t.height)));
}

bool WebPlatform::openURL(const std::string& url) {
    if (!isWebAddress(url)) {
        E2D_LOGW(kTag, "refused to open \"%s\": not an http or https address", printable(url).c_str());
        return false;
    }
    e2d_open_link(url.c_str());
    return true;
}

void WebPlatform::scenarioPress(Vec2 designPoint) {
    scriptPressed_ = true;
    scriptPoint_ = designPoint;
    host_.touchBegan(0, designPoint);
}

void WebPlatform::scenarioRelease() {
    if (!scriptPressed_) return;
    scriptPressed_ = false;
    host_.touchEnded(0, scriptPoint_);
}

void WebPlatform::scenarioKey(KeyCode key, bool down) { input_.key(key, down); }

void WebPlatform::scenarioLoseContext() { e2d_page_lose_context(def_.canvas.c_str()); }

void WebPlatform::scenarioDump(const std::string& file) {
    FrameLoop& loop = FrameLoop::getInstance();
    e2d_page_dump(file.c_str(),
                  sceneDumpJson(loop.getView(), loop.getRunningScene(), loop.getOverlay()).c_str());
}

}  // namespace e2d::web

/// The running screen as JSON (see SceneDump.h), for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* e2d_web_scene_dump() {
    static std::string json;
    e2d::FrameLoop& loop = e2d::FrameLoop::getInstance();
    json = e2d::sceneDumpJson(loop.getView(), loop.getRunningScene(), loop.getOverlay());
    return json.c_str();
}

/// True while screens cross-fade, when no touch reaches either of them.
extern "C" EMSCRIPTEN_KEEPALIVE int e2d_web_in_transition() {
    return e2d::FrameLoop::getInstance().isInTransition() ? 1 : 0;
}

/// Game seconds run so far: they stand still while the game is in the background.
extern "C" EMSCRIPTEN_KEEPALIVE double e2d_web_game_time() {
    return e2d::FrameLoop::getInstance().getTotalTime();
}

/// The engine's message box over the game, for what the page has to tell the player.
extern "C" EMSCRIPTEN_KEEPALIVE void e2d_web_show_message(const char* text, const char* title) {
    e2d::showMessageBox(text, title);
}
