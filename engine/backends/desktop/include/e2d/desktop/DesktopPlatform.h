#pragma once
// The desktop backend: an SDL2 window with an OpenGL ES 2 renderer on the real clock, or, with no
// display, an offscreen EGL context on a virtual clock (one frame interval per frame, as fast as the
// machine goes) with silent timed audio, drawing only the frames a screenshot needs. Either way it can
// play a scenario script and write PNG screenshots of the frames it really drew.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2d/backend/Host.h"
#include "e2d/backend/Platform.h"
#include "e2d/backend/Replay.h"
#include "e2d/backend/ScenarioScript.h"
#include "e2d/core/Application.h"
#include "e2d/desktop/FramePacer.h"
#include "e2d/desktop/FrameTimeLog.h"
#include "e2d/desktop/SdlInput.h"
#include "e2d/desktop/UrlOpener.h"
#include "e2d/gles2/GLES2Renderer.h"

namespace e2d::desktop {

class DesktopWindow;
class OffscreenContext;

struct DesktopDef {
    bool offscreen = false;
    /// The window's or the offscreen framebuffer's size in pixels: landscape 16:9.
    Size frameSize{1280, 720};
    std::string scriptFile;
    /// Stop after this much game time; 0 runs until a quit (offscreen runs without one stop at
    /// kDefaultOffscreenSeconds).
    double seconds = 0;
    /// Where Space and Up press, in fractions of the visible area: low in the middle, where the
    /// game puts no button.
    Vec2 keyTouchPoint{0.5f, 0.3f};
    /// Windowed runs on the silent audio device even when a real one exists (tests).
    bool silentAudio = false;
    /// Offscreen runs draw only the frames a screenshot needs; this draws every one, as a window does
    /// (memory and speed figures of a game being played).
    bool drawEveryFrame = false;
    /// A scripted run loads its atlases over frames as a player's run does (the windowed frame
    /// benchmark), instead of in one frame as offscreen.
    bool loadAcrossFrames = false;
    /// When set, each frame's start is written here (FrameTimeLog): the windowed frame benchmark.
    std::string frameTimesFile;

    /// A replay to play instead of live input (the run lasts its frames), or null.
    std::shared_ptr<const Replay> replay;
    /// Where to write the replay of this run when it ends; the seed and starting settings it holds.
    std::vector<std::string> recordTo;
    uint64_t seed = 0;
    std::string settingsAtStart;
    /// The application's fingerprint of the run (see RunOptions).
    std::function<void()> sampleRun;
    std::function<uint64_t()> runHash;
};

class DesktopPlatform : public Platform, private ScenarioHost {
public:
    static constexpr double kDefaultOffscreenSeconds = 10;

    explicit DesktopPlatform(const DesktopDef& def);
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    /// The host's sequence on `app` (GL attributes, context, launch finished), then the frame loop
    /// until the window closes, the script quits or the time is up. Returns the process exit status.
    int run(Application& app);

    View* createWindowView(const std::string& title) override;
    bool openURL(const std::string& url) override;
    AudioBackend& getAudioBackend() override { return *audio_; }

    bool isOffscreen() const { return def_.offscreen; }
    const std::vector<std::string>& openedURLs() const { return urls_->opened(); }

private:
    bool startGraphics(const GLContextAttrs& attrs);
    /// The offscreen context and its renderer; made at the start only when every frame is drawn.
    bool startOffscreenGraphics();
    void stopGraphics();
    void pollEvents();
    void setBackground(bool background);
    /// Throws the GL context away, makes a new one and has the engine make its GPU objects again.
    void loseGraphicsContext();
    void writeScreenshots();
    bool timeIsUp() const;
    /// Writes the recording and says how the run ended; returns the exit status.
    int finishRun(int status);
    /// A platform event of the replay being played.
    void replayed(const ReplayEvent& e);

    void scenarioPress(Vec2 designPoint) override;
    void scenarioRelease() override;
    void scenarioKey(KeyCode key, bool down) override;
    void scenarioBackground() override { setBackground(true); }
    void scenarioForeground() override { setBackground(false); }
    void scenarioLoseContext() override { loseGraphicsContext(); }
    void scenarioScreenshot(const std::string& file) override { screenshots_.push_back(file); }
    void scenarioDump(const std::string& file) override;
    void scenarioQuit() override { quit_ = true; }

    DesktopDef def_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<OffscreenContext> offscreen_;
    std::unique_ptr<gles2::GLES2Renderer> renderer_;
    std::unique_ptr<AudioBackend> audio_;
    // After the graphics and the audio, which its shutdown still uses.
    Host host_{*this};
    std::unique_ptr<UrlOpener> urls_;
    std::optional<ScenarioPlayer> script_;
    std::optional<ReplayPlayer> replayPlayer_;
    ReplayRecorder recorder_;
    SdlInput input_;
    FramePacer pacer_;
    FrameTimeLog frameTimes_;
    std::vector<std::string> screenshots_;  // written after the next frame is drawn
    double now_ = 0;                        // game seconds, counting frames in the background too
    double stopAt_ = 0;
    Vec2 lastScriptPoint_;
    bool quit_ = false, scriptPressed_ = false;
    bool minimized_ = false, focusLost_ = false;
};

}  // namespace e2d::desktop
