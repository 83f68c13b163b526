#pragma once
// The frame loop: owns the running scene, scene changes, the view, input and the per-frame order:
// main-thread tasks, ended sounds, schedules, actions, the scene change, drawing, then the autorelease
// pool.

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "e2d/core/DrawList.h"
#include "e2d/core/Ref.h"
#include "e2d/core/Scene.h"
#include "e2d/core/Touch.h"
#include "e2d/core/View.h"

namespace e2d {

class Renderer;
class Texture;

class FrameLoop {
public:
    /// The visible area while there is no view: the whole design space.
    static constexpr Size kDefaultVisibleSize{2560, 1440};

    static FrameLoop& getInstance();
    ~FrameLoop();

    // --- Scenes -------------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    /// Replaces the running scene, cross-fading over `fadeSeconds` (0 swaps at the next frame). The old
    /// scene is left, then released, when the fade ends; no touch reaches either scene meanwhile. Then
    /// the images no scene holds any more leave the texture cache.
    void replaceScene(Scene* scene, float fadeSeconds = 0);
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return bool(outgoing_); }
    /// Drawn above every scene, for engine overlays (message boxes, simulated adverts); takes touches first.
    Node* getOverlay();

    // --- Loop ---------------------------------------------------------------------------------
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    float getFrameInterval() const { return frameInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    /// Stops frame updates and drawing (the app went to the background).
    void stop();
    /// Restarts them.
    void start();
    bool isStopped() const { return stopped_; }
    /// Runs one frame of `dt` seconds; does nothing while stopped. Backends call it. `draw` false
    /// leaves the draw list and the renderer alone: a frame nobody will see (offscreen runs between
    /// screenshots).
    void tick(float dt, bool draw = true);
    uint64_t getFrameCount() const { return frames_; }
    /// Game seconds run so far (the sum of the dt of every frame run).
    double getTotalTime() const { return totalTime_; }

    // --- View, input, drawing -------------------------------------------------------------------
    View* getView() const { return view_.get(); }
    void setView(View* view) { view_ = view; }
    /// The part of the design space on screen: the view's, or the whole design area without a view.
    /// When it changes, the next frame tells every node (Node::onVisibleAreaChanged).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    /// The visible area less the system's insets (View::getSafeArea); a change is told as above.
    Rect getSafeArea() const;
    InputDispatcher& getInput() { return input_; }
    /// `texture` will be drawn soon: the renderer may upload it over the coming frames, a little each
    /// frame, so that its first draw finds it there. Without a renderer, nothing.
    void uploadAhead(const Texture* texture);
    /// The quads of the last frame drawn.
    const DrawList& getDrawList() const { return drawList_; }

    // --- Tasks ----------------------------------------------------------------------------------
    /// Runs `task` on the main thread at the start of the next frame; safe from any thread.
    void postToMainThread(std::function<void()> task);

    /// Ends every scene and clears all state, as if the process had restarted (tests).
    void reset();

private:
    // The backend's renderer comes in through its Host.
    friend class Host;
    /// The renderer draws every frame and hears of every texture that goes away; null for none.
    void setRenderer(Renderer* renderer);

    FrameLoop() = default;
    void runTasks();
    void collectUpdatable(Node* node);
    void beginPendingScene();
    void advanceTransition(float dt);
    void finishTransition();
    void sceneLeft();
    void tellVisibleAreaChange();
    void drawFrame();

    RefPtr<Scene> running_;
    RefPtr<Scene> outgoing_;  // still drawn under the incoming scene while the fade lasts
    RefPtr<Scene> pending_;   // a scene waiting for the next frame to come in
    float pendingFade_ = 0;
    float fadeDuration_ = 0, fadeElapsed_ = 0;
    uint64_t fades_ = 0;  // fades begun, to tell the renderer one from the next
    RefPtr<Node> overlay_;
    RefPtr<View> view_;
    Renderer* renderer_ = nullptr;
    InputDispatcher input_;
    DrawList drawList_;
    std::vector<RefPtr<Node>> updatable_;
    // The visible area the screens were last laid out for.
    Size laidOutSize_ = kDefaultVisibleSize;
    Vec2 laidOutOrigin_;
    Rect laidOutSafeArea_{Vec2(), kDefaultVisibleSize};

    std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_, runningTasks_;

    float frameInterval_ = 1.0f / 60;
    bool displayStats_ = false;
    bool stopped_ = false;
    uint64_t frames_ = 0;
    double totalTime_ = 0;
};

}  // namespace e2d
