// A screen built for a scene change, loading across frames: its images decode on worker threads, the
// renderer leaves an image out until its pixels are in, and after kBehindFrames it decodes it itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../resources/LogCapture.h"
#include "TestImage.h"
#include "e2d/core/Files.h"
#include "e2d/core/Texture.h"
#include "e2d/core/TextureCache.h"
#include "e2d/desktop/OffscreenContext.h"
#include "e2d/formats/PngWriter.h"
#include "e2d/gles2/GLES2Renderer.h"

namespace {

using e2d::TextureCache;
using e2d::gles2::GLES2Renderer;

constexpr int kSide = 16;  // the target, in pixels and design points

e2d::DrawList fullScreen(const e2d::Texture* texture) {
    e2d::DrawQuad q;
    q.texture = texture;
    q.corners[0] = {0, 0};
    q.corners[1] = {kSide, 0};
    q.corners[2] = {0, kSide};
    q.corners[3] = {kSide, kSide};
    q.uvs[0] = {0, 1};
    q.uvs[1] = {1, 1};
    q.uvs[2] = {0, 0};
    q.uvs[3] = {1, 0};
    q.color = {255, 255, 255, 255};
    e2d::DrawList list;
    list.add(q);
    return list;
}

class DecodeBehind : public ::testing::Test {
protected:
    void SetUp() override {
        if (!offscreenGLAvailable()) GTEST_SKIP() << "no EGL / OpenGL ES 2 here: drawing is not checked";
        context_ = e2d::desktop::OffscreenContext::create(kSide, kSide);
        ASSERT_NE(context_, nullptr);
        renderer_ = GLES2Renderer::create();
        ASSERT_NE(renderer_, nullptr);
        renderer_->setTarget(context_->target());
        // A folder of this process's own: ctest runs the tests of this file in parallel processes.
        dir_ = std::string(DESKTOP_OUTPUT_DIR) + "/behind-" + std::to_string(::getpid());
        std::filesystem::create_directories(dir_);
        e2d::Files::getInstance().setAssetRoot(dir_);
        TextureCache::getInstance().removeAllTextures();  // loading across frames, as in a window
    }
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        renderer_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    void writeGreen(const std::string& name, int width, int height) {
        std::vector<uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4, 0);
        for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i + 1] = rgba[i + 3] = 255;
        ASSERT_TRUE(e2d::writePng(dir_ + "/" + name, width, height, rgba));
    }
    // The centre pixel of what the renderer drew of `list`.
    std::vector<uint8_t> draw(const e2d::DrawList& list) {
        renderer_->render(list, viewport_);
        const std::vector<uint8_t> pixels = renderer_->readPixels();
        const std::size_t at = (std::size_t(kSide / 2) * kSide + kSide / 2) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
    // Frames as a window runs them, until the texture has its pixels (or 20 s of waiting).
    static void waitForPixels(const e2d::Texture& texture) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (texture.getPixels().empty() && std::chrono::steady_clock::now() < giveUp)
            TextureCache::getInstance().takeFinishedPrefetches();
    }

    std::unique_ptr<e2d::desktop::OffscreenContext> context_;
    std::unique_ptr<GLES2Renderer> renderer_;
    std::string dir_;
    const e2d::Viewport viewport_{kSide, kSide, 1, 1, 0, 0};
};

TEST_F(DecodeBehind, TheBuildReadsOnlyTheSizeAndTheDrawWaitsForThePixelsThenShowsThem) {
    writeGreen("menu.png", 640, 360);
    TextureCache& cache = TextureCache::getInstance();
    e2d::RefPtr<e2d::Texture> texture;
    {
        const TextureCache::DecodingBehind building;
        texture = cache.addImage("menu.png");
    }
    ASSERT_FALSE(texture->isPlaceholder());
    EXPECT_EQ(texture->getPixelsWide(), 640);
    EXPECT_EQ(texture->getPixelsHigh(), 360);
    EXPECT_TRUE(texture->getPixels().empty()) << "the building frame decodes nothing";

    const e2d::DrawList list = fullScreen(texture.get());
    EXPECT_EQ(draw(list), (std::vector<uint8_t>{0, 0, 0})) << "left out while it decodes";
    EXPECT_EQ(renderer_->lastUploadedBytes(), 0u);

    waitForPixels(*texture);
    ASSERT_FALSE(texture->getPixels().empty()) << "the decode never ended";
    EXPECT_TRUE(texture->isOpaque());
    EXPECT_EQ(draw(list), (std::vector<uint8_t>{0, 255, 0}));
}

TEST_F(DecodeBehind, PastItsFramesTheDrawDecodesItItselfAndTheLateCopyGoes) {
    writeGreen("large.png", 4096, 4096);  // far longer to decode than the frames below take
    TextureCache& cache = TextureCache::getInstance();
    e2d::RefPtr<e2d::Texture> texture;
    {
        const TextureCache::DecodingBehind building;
        texture = cache.addImage("large.png");
    }
    for (int i = 0; i < TextureCache::kBehindFrames; ++i) cache.takeFinishedPrefetches();
    if (!texture->getPixels().empty()) GTEST_SKIP() << "the decode ended within the frames: too fast here";
    EXPECT_EQ(draw(fullScreen(texture.get())), (std::vector<uint8_t>{0, 255, 0})) << "drawn, decoded at once";
    EXPECT_EQ(renderer_->lastUploadedBytes(), texture->getDecodedBytes());

    waitForPixels(*texture);  // the worker's copy comes in after all
    ASSERT_FALSE(texture->getPixels().empty());
    renderer_->uploadAhead(*texture);
    EXPECT_TRUE(texture->getPixels().empty()) << "already on the GPU: the late copy is let go";
}

TEST_F(DecodeBehind, AMissingOrBrokenImageLogsOneLineAndDrawsThePlaceholder) {
    writeGreen("good.png", 64, 64);
    std::string header;
    ASSERT_TRUE(e2d::readAssetFileStart(dir_ + "/good.png", header, 33));  // signature and size chunk
    std::ofstream(dir_ + "/broken.png", std::ios::binary) << header << "no image data";

    struct Case {
        const char* name;
        bool placeholderAtOnce;
    };
    for (const Case& c : {Case{"missing.png", true}, Case{"broken.png", false}}) {
        SCOPED_TRACE(c.name);
        e2d::test::LogCapture log;
        TextureCache& cache = TextureCache::getInstance();
        e2d::RefPtr<e2d::Texture> texture;
        {
            const TextureCache::DecodingBehind building;
            texture = cache.addImage(c.name);
        }
        EXPECT_EQ(texture->isPlaceholder(), c.placeholderAtOnce);
        const e2d::DrawList list = fullScreen(texture.get());
        if (!c.placeholderAtOnce) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (cache.decodeBehind(*texture) && std::chrono::steady_clock::now() < giveUp)
                cache.takeFinishedPrefetches();
            EXPECT_EQ(log.count(c.name), 0u) << "a failed decode behind is told by the draw";
        }
        // The check's magenta and black, or a blend of them at its centre: red and blue alike, no green.
        const std::vector<uint8_t> shown = draw(list);
        EXPECT_TRUE(shown[0] == shown[2] && shown[1] == 0);
        draw(list);
        EXPECT_EQ(log.count(c.name), 1u) << log.dump();
        cache.removeAllTextures();
    }
}

}  // namespace
