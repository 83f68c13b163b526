// --frame-times: one line a frame with its real start, its game time and the screen running, the
// screen counted up at each scene change (the windowed frame benchmark attributes frames by these).
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "ScriptedRunOptions.h"
#include "TestImage.h"
#include "e2d/backend/Platform.h"
#include "e2d/core/Application.h"
#include "e2d/core/FrameLoop.h"
#include "e2d/desktop/Runner.h"

namespace {

// Each touch replaces the scene by a new one.
e2d::Scene* sceneThatMovesOnWhenTouched() {
    e2d::Scene* scene = e2d::Scene::create();
    auto* listener = e2d::TouchListener::create();
    listener->onTouchBegan = [](const e2d::Touch&) {
        e2d::FrameLoop::getInstance().replaceScene(sceneThatMovesOnWhenTouched());
        return true;
    };
    e2d::FrameLoop::getInstance().getInput().addFixedPriorityListener(listener, 1, scene);
    return scene;
}

class ScreensApp : public e2d::Application {
public:
    bool applicationDidFinishLaunching() override {
        e2d::FrameLoop& loop = e2d::FrameLoop::getInstance();
        loop.setView(e2d::getPlatform()->createWindowView("screens"));
        loop.runWithScene(sceneThatMovesOnWhenTouched());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

struct Line {
    double real = 0, game = 0;
    int screen = 0;
};

TEST(FrameTimeLog, EachFrameHasItsStartGameTimeAndScreen) {
    if (!offscreenGLAvailable()) GTEST_SKIP() << "no EGL / OpenGL ES 2 here: scripted runs are not checked";
    const std::string dir = DESKTOP_OUTPUT_DIR;
    std::ofstream(dir + "/screens.script") << "at 0.25 tap 100 100\nat 0.5 tap 100 100\nat 1 quit\n";
    ScreensApp app;
    e2d::desktop::RunOptions options = offscreenScriptedRun(dir + "/screens.script", 64, 36);
    options.frameTimes = dir + "/screens.frames";
    ASSERT_EQ(e2d::desktop::runApplication(app, options), 0);

    std::vector<Line> lines;
    std::ifstream in(options.frameTimes);
    for (Line l; in >> l.real >> l.game >> l.screen;) lines.push_back(l);
    // The quit at 1 s ends the run after its frame: 61 frames.
    ASSERT_EQ(lines.size(), 61u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_NEAR(lines[i].game, double(i) / 60, 1e-3) << "the game time at the frame's start";
        if (i > 0) {
            EXPECT_GE(lines[i].real, lines[i - 1].real);
        }
        // The touch at 0.25 s comes before frame 15's tick, which starts the new scene: frame 16 is
        // the first to begin on it.
        const int screen = i <= 15 ? 1 : i <= 30 ? 2 : 3;
        EXPECT_EQ(lines[i].screen, screen);
    }
}

}  // namespace
