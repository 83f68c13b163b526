// The demo scene drawn offscreen by the real renderer after a fixed number of frames must match the
// stored picture. The same run in a window under Xvfb gives the same picture (see the README).
#include <gtest/gtest.h>

#include <fstream>

#include "DemoScene.h"
#include "ScriptedRunOptions.h"
#include "TestImage.h"
#include "e2d/backend/Platform.h"
#include "e2d/core/Application.h"
#include "e2d/core/FrameLoop.h"
#include "e2d/desktop/Runner.h"

namespace {

class FewSpritesApp : public e2d::Application {
public:
    bool applicationDidFinishLaunching() override {
        e2d::FrameLoop& loop = e2d::FrameLoop::getInstance();
        loop.setView(e2d::getPlatform()->createWindowView("golden"));
        loop.getView()->setDesignResolutionSize(2560, 1440, e2d::FitMode::FixedHeight);
        loop.runWithScene(scenarios::createDemoScene({24, 7}));
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(GoldenImage, DemoSceneAfterThirtyFramesMatchesTheStoredPicture) {
    if (!offscreenGLAvailable()) GTEST_SKIP() << "no EGL / OpenGL ES 2 here: the golden image is not checked";
    const std::string actualPath = std::string(DESKTOP_OUTPUT_DIR) + "/golden_demo_actual.png";
    const std::string script = std::string(DESKTOP_OUTPUT_DIR) + "/golden.script";
    // Thirty frames of 1/60 s: the screenshot is of the frame drawn at 0.5 s.
    std::ofstream(script) << "at 0.5 screenshot " << actualPath << "\nat 0.5 quit\n";

    FewSpritesApp app;
    ASSERT_EQ(e2d::desktop::runApplication(app, offscreenScriptedRun(script, 320, 180)), 0);

    TestImage golden, actual;
    const std::string goldenPath = std::string(DESKTOP_GOLDEN_DIR) + "/demo_24_sprites.png";
    ASSERT_TRUE(readPng(actualPath, actual)) << "no screenshot was written to " << actualPath;
    ASSERT_TRUE(readPng(goldenPath, golden))
        << "missing " << goldenPath << "; the actual picture is " << actualPath;
    const long different = countDifferentPixels(golden, actual, 3);
    EXPECT_EQ(different, 0) << different << " pixels differ from " << goldenPath
                            << " by more than 3 levels (-1: the"
                            << " sizes differ); the actual picture is " << actualPath;
}

}  // namespace
