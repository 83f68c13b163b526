// A screen that names the next one's images (the store, the level's): those not loaded decode one at
// a time, each once the last went up, and what the GLES2 renderer uploaded ahead that neither screen
// draws goes then, before the new decodes come in.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "RendererFixture.h"
#include "e2d/core/Scene.h"
#include "e2d/core/Texture.h"
#include "e2d/core/TextureCache.h"

namespace {

using e2d::TextureCache;

constexpr int kSide = 16;  // the target, in pixels and design points

class ComingScreen : public RendererFixture {
protected:
    ComingScreen() : RendererFixture("coming", kSide, kSide) {}
    void SetUp() override {
        RendererFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* name : {"a.png", "b.png", "c.png", "old.png"}) writeGreen(name, 256, 128);
    }
    void TearDown() override {
        if (scene_) scene_->onExit();
        scene_ = nullptr;
        TextureCache::getInstance().dropPrefetched();
        RendererFixture::TearDown();
    }
    // A frame as the frame loop runs it: finished decodes become textures, handed to the renderer.
    void frame() {
        TextureCache& cache = TextureCache::getInstance();
        cache.takeFinishedPrefetches();
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            e2d::Texture* t = cache.getTextureForKey(name);
            if (t && !t->getPixels().empty() && handOn_) renderer_->uploadAhead(*t);
        }
        renderer_->render(other_, viewport_);
    }
    // Frames until `done`, or for `seconds` when it never is.
    void framesUntil(const std::function<bool()>& done, double seconds = 20) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < giveUp) frame();
    }
    static bool made(const char* name) {
        return TextureCache::getInstance().getTextureForKey(name) != nullptr;
    }

    bool handOn_ = true;  // whether decoded pixels reach the renderer
    e2d::RefPtr<e2d::Scene> scene_;
    const e2d::DrawList other_ = fullScreen(nullptr);
};

TEST_F(ComingScreen, ItsImagesDecodeOneAtATimeEachOnceTheLastWentUpAndAnAskerTakesTheRestAtOnce) {
    handOn_ = false;  // decoded pixels wait until the test hands them on
    TextureCache& cache = TextureCache::getInstance();
    cache.prefetchComingScreen({"a.png", "b.png", "c.png"});
    for (const char* name : {"a.png", "b.png", "c.png"}) EXPECT_TRUE(cache.isPrefetched(name)) << name;
    framesUntil([] { return made("a.png"); });
    ASSERT_TRUE(made("a.png"));
    framesUntil([] { return made("b.png"); }, 0.3);
    EXPECT_FALSE(made("b.png")) << "decoded while a's pixels still wait for the GPU";

    renderer_->uploadAhead(*cache.getTextureForKey("a.png"));
    frame();
    EXPECT_TRUE(cache.getTextureForKey("a.png")->getPixels().empty());
    framesUntil([] { return made("b.png"); });
    EXPECT_TRUE(made("b.png")) << "once a went up";
    framesUntil([] { return made("c.png"); }, 0.3);
    EXPECT_FALSE(made("c.png"));

    // The screen comes before the queue ran out: what had not begun loads as any other image.
    const std::vector<e2d::Texture*> images = cache.addImages({"a.png", "b.png", "c.png"});
    for (const e2d::Texture* t : images) EXPECT_FALSE(t->isPlaceholder());
    EXPECT_FALSE(images[2]->getPixels().empty()) << "c decoded by the asker";
    EXPECT_EQ(images[1], cache.getTextureForKey("b.png")) << "b as decoded ahead";
}

// When the coming screen is named, what went up ahead goes unless one of the two screens wants it.
TEST_F(ComingScreen, WhatWentUpAheadForNeitherScreenGoesWhenTheNextIsNamed) {
    struct Case {
        const char* name;
        std::function<void(const e2d::Texture&)> before;  // with old.png uploaded ahead
        std::function<void()> naming;
        bool stays;
    };
    TextureCache& cache = TextureCache::getInstance();
    auto nothing = [](const e2d::Texture&) {};
    auto namesOthers = [&] { cache.prefetchComingScreen({"a.png"}); };
    const Case cases[] = {
        {"wanted by neither", nothing, namesOthers, false},
        {"named by the coming screen", nothing,
         [&] {
             cache.prefetchComingScreen({"a.png", "old.png"});
         },
         true},
        {"drawn by the running screen", [this](const e2d::Texture& t) { draw(fullScreen(&t)); }, namesOthers,
         true},
        {"kept by the running screen",
         [this](const e2d::Texture&) {
             scene_ = e2d::Scene::create();
             scene_->keepImages({"old.png"});
             scene_->onEnter();
             scene_->onEnterTransitionDidFinish();
         },
         namesOthers, true},
        {"a decode ahead that names no screen", nothing, [&] { cache.prefetch({"a.png"}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const e2d::RefPtr<e2d::Texture> old = cache.addImage("old.png");  // held, as an atlas is
        renderer_->uploadAhead(*old);
        framesUntil([&] { return renderer_->texturesAhead() == 0; });
        ASSERT_TRUE(renderer_->hasUploaded(*old));
        c.before(*old);
        c.naming();
        frame();
        EXPECT_EQ(renderer_->hasUploaded(*old), c.stays);
        if (scene_) scene_->onExit();
        scene_ = nullptr;
        framesUntil([&] { return !cache.isPrefetched("a.png") || made("a.png"); });
        cache.dropPrefetched();
        cache.removeAllTextures();
        renderer_->sceneLeft();
        frame();
    }
}

}  // namespace
