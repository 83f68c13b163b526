// Images a running scene keeps for later (its pause box, its results): the GLES2 renderer keeps them
// through a scene change and the idle sweep, brings back ahead one it had let go, and lets them go
// once the scene is left.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "../resources/LogCapture.h"
#include "RendererFixture.h"
#include "e2d/core/Scene.h"
#include "e2d/core/Texture.h"
#include "e2d/core/TextureCache.h"

namespace {

using e2d::TextureCache;
using e2d::gles2::GLES2Renderer;

constexpr int kSide = 16;  // the target, in pixels and design points

class KeptImages : public RendererFixture {
protected:
    KeptImages() : RendererFixture("kept", kSide, kSide) {}
    void SetUp() override {
        RendererFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the lines below would run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        writeGreen("pause.png", 640, 360);
    }
    void TearDown() override {
        // The scene is released while the base fixture still stands, before its own TearDown runs.
        scene_ = nullptr;
        RendererFixture::TearDown();
    }
    // A scene past its fade-in that keeps `images`.
    void enterKeeping(const std::vector<std::string>& images) {
        // Entered by hand, with no frame loop running it. The wish is stated before onEnter, so
        // the scene already has its list when it is entered.
        scene_ = e2d::Scene::create();
        scene_->keepImages(images);
        scene_->onEnter();
        scene_->onEnterTransitionDidFinish();
    }
    // Frames of the other images of the screen, as a window runs them, until `done` (or 20 s).
    void framesUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) frames(1);
    }
    void frames(uint64_t count) {
        for (uint64_t i = 0; i < count; ++i) {
            // Decodes that have finished are taken over before the render, so the same frame can
            // already work with them.
            TextureCache::getInstance().takeFinishedPrefetches();
            renderer_->render(other_, viewport_);
        }
    }

    e2d::RefPtr<e2d::Scene> scene_;
    // It has no texture, so these frames never count as a draw of the image under test, and
    // uploadedTextures() counts just the images a test put there.
    const e2d::DrawList other_ = fullScreen(nullptr);
    const std::vector<uint8_t> green_{0, 255, 0};
};

TEST_F(KeptImages, AKeptImageOutlastsTheSceneChangeAndTheIdleSweepAndGoesWithItsScene) {
    struct Case {
        const char* name;
        std::function<void()> goBy;
    };
    const Case cases[] = {
        {"a scene change",
         [this] {
             // The same two steps let go of an image that is not kept, as
             // OneLetGoComesBackAheadOfItsDraw shows.
             renderer_->sceneLeft();
             frames(1);
         }},
        {"frames unseen", [this] { frames(GLES2Renderer::kIdleFrames + 60); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureCache& cache = TextureCache::getInstance();
        enterKeeping({"pause.png"});
        const e2d::RefPtr<e2d::Texture> kept = cache.getTextureForKey("pause.png");
        ASSERT_TRUE(kept);
        EXPECT_TRUE(kept->getPixels().empty()) << "the frame that names it reads only its size";
        // Both conditions are needed: an image can go up in strips over several frames, and
        // texturesAhead() falls to 0 when the last is sent.
        framesUntil([&] { return renderer_->uploadedTextures() == 1 && renderer_->texturesAhead() == 0; });
        ASSERT_EQ(renderer_->uploadedTextures(), 1u) << "decoded behind and uploaded ahead";
        EXPECT_EQ(draw(fullScreen(kept.get())), green_);  // the pause box opens once

        c.goBy();
        EXPECT_EQ(draw(fullScreen(kept.get())), green_);
        EXPECT_EQ(renderer_->lastUploadedBytes(), 0u) << "still on the GPU: nothing decoded in the draw";

        // The scene's exit takes the mark off, then the scene change and one frame free the
        // upload. `kept` still holds the texture, so it goes from the GPU because it is no longer
        // kept, not because it was destroyed.
        scene_->onExit();
        EXPECT_FALSE(kept->isKept());
        renderer_->sceneLeft();
        frames(1);
        EXPECT_EQ(renderer_->uploadedTextures(), 0u) << "the wish went with its scene";
        scene_ = nullptr;
        // The next case must find no cached entry, or it would not start from reading the size
        // alone.
        cache.removeAllTextures();
    }
}

TEST_F(KeptImages, OneLetGoComesBackAheadOfItsDraw) {
    TextureCache& cache = TextureCache::getInstance();
    e2d::RefPtr<e2d::Texture> image = cache.addImage("pause.png");  // held by the cache, as an atlas is
    EXPECT_EQ(draw(fullScreen(image.get())), green_);
    renderer_->sceneLeft();
    frames(1);
    ASSERT_EQ(renderer_->uploadedTextures(), 0u) << "the next scene did not draw it: let go";
    // With no pixels left in memory, bringing it back means decoding the file again.
    ASSERT_TRUE(image->getPixels().empty());

    enterKeeping({"pause.png"});
    ASSERT_EQ(cache.getTextureForKey("pause.png"), image.get()) << "the cached texture, not a new one";
    framesUntil([&] { return renderer_->uploadedTextures() == 1 && renderer_->texturesAhead() == 0; });
    ASSERT_EQ(renderer_->uploadedTextures(), 1u) << "never brought back";
    EXPECT_EQ(draw(fullScreen(image.get())), green_);
    EXPECT_EQ(renderer_->lastUploadedBytes(), 0u) << "its draw uploads nothing of it";
}

// Uploaded ahead for a screen that never drew it: it waits for that screen, but not for good.
TEST_F(KeptImages, AnImageUploadedAheadAndNeverDrawnGoesOnceAScreenRanTheIdlePeriodWithoutIt) {
    struct Case {
        const char* name;
        std::function<e2d::RefPtr<e2d::Texture>()> make;
        std::function<void()> goBy;
        bool stays;
    };
    TextureCache& cache = TextureCache::getInstance();
    // Here addImage decodes at once, so the pixels are there for uploadAhead to send.
    auto decoded = [&] { return e2d::RefPtr<e2d::Texture>(cache.addImage("pause.png")); };
    auto newScreenIdles = [this] {
        renderer_->sceneLeft();
        frames(GLES2Renderer::kIdleFrames + 60);
    };
    const Case cases[] = {
        {"drawn by no screen", decoded, newScreenIdles, false},
        {"the new screen not yet idle long", decoded,
         [this] {
             // One and a half idle periods pass after the upload, but just half of one on the new
             // screen: frames before the change do not count towards letting it go.
             frames(GLES2Renderer::kIdleFrames);
             renderer_->sceneLeft();
             frames(GLES2Renderer::kIdleFrames / 2);
         },
         true},
        {"kept by the running screen",
         [&] {
             e2d::RefPtr<e2d::Texture> image = decoded();
             // The scene is not exited before newScreenIdles, so its wish still stands while the
             // frames go by.
             enterKeeping({"pause.png"});
             return image;
         },
         newScreenIdles, true},
        {"held decoded ahead for the next screen",
         [&] {
             cache.prefetch({"pause.png"});
             // The cache has no entry until a frame takes over the finished decode, so frames must
             // run while waiting.
             framesUntil([&] { return cache.getTextureForKey("pause.png") != nullptr; });
             return e2d::RefPtr<e2d::Texture>(cache.getTextureForKey("pause.png"));
         },
         newScreenIdles, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const e2d::RefPtr<e2d::Texture> image = c.make();
        ASSERT_TRUE(image && !image->getPixels().empty());
        renderer_->uploadAhead(*image);
        framesUntil([&] { return renderer_->texturesAhead() == 0; });
        ASSERT_TRUE(renderer_->hasUploaded(*image));
        c.goBy();
        EXPECT_EQ(renderer_->hasUploaded(*image), c.stays);
        // Each hold is undone before the next case, which uses the same file, cache and renderer:
        // the scene's wish, the prefetch, then the cache entry.
        if (scene_) scene_->onExit();
        scene_ = nullptr;
        cache.dropPrefetched();
        cache.removeAllTextures();
        renderer_->sceneLeft();
        frames(1);
    }
}

TEST_F(KeptImages, AMissingImageLogsOneLineAndIsNotKept) {
    e2d::test::LogCapture log;
    enterKeeping({"pause.png", "missing.png"});
    // Several frames, so that a load tried again on each would show as extra log lines.
    frames(3);
    TextureCache& cache = TextureCache::getInstance();
    EXPECT_EQ(cache.keptTextures().size(), 1u);
    // Drawn later, as the pause box does: the placeholder's check (red and blue alike, no green).
    e2d::Texture* missing = cache.addImage("missing.png");
    ASSERT_TRUE(missing->isPlaceholder());
    const std::vector<uint8_t> shown = draw(fullScreen(missing));
    EXPECT_TRUE(shown[0] == shown[2] && shown[1] == 0);
    EXPECT_EQ(log.count("missing.png"), 1u) << log.dump();
}

TEST_F(KeptImages, ARunOnAVirtualClockKeepsNothingAndLoadsNothingAhead) {
    TextureCache& cache = TextureCache::getInstance();
    // Set before the scene enters, since entering is what starts the loading.
    cache.setLoadAcrossFrames(false);
    enterKeeping({"pause.png"});
    EXPECT_TRUE(cache.keptTextures().empty());
    // Not even an entry with its size is made, unlike a scene entered with loading across frames
    // on.
    EXPECT_EQ(cache.getTextureForKey("pause.png"), nullptr) << "loaded when drawn, as before";
}

}  // namespace
