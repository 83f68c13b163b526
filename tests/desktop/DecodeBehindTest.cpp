// A screen built for a scene change, loading across frames: its images decode on worker threads, the
// renderer leaves an image out until its pixels are in, and after kBehindFrames it decodes it itself.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "../resources/LogCapture.h"
#include "RendererFixture.h"
#include "e2d/core/Files.h"
#include "e2d/core/Texture.h"
#include "e2d/core/TextureCache.h"

namespace {

using e2d::TextureCache;

constexpr int kSide = 16;  // the target, in pixels and design points

class DecodeBehind : public RendererFixture {
protected:
    DecodeBehind() : RendererFixture("behind", kSide, kSide) {}
    // Frames as a window runs them, until the texture has its pixels (or 20 s of waiting).
    static void waitForPixels(const e2d::Texture& texture) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (texture.getPixels().empty() && std::chrono::steady_clock::now() < giveUp)
            TextureCache::getInstance().takeFinishedPrefetches();
    }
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
