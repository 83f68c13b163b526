// An image file goes to the GPU as only the texels it needs: one for an image of one colour (the
// pause box's dimmer), its band of rows for one with clear rows at its top or bottom (the sky over a
// city). It draws as the whole image did, at its own size and UVs, whether uploaded at its first
// draw, ahead in strips, or again for a new context.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "RendererFixture.h"
#include "e2d/core/Ref.h"
#include "e2d/core/Texture.h"
#include "e2d/core/TextureCache.h"
#include "e2d/formats/PngWriter.h"

namespace {

using e2d::RefPtr;
using e2d::Texture;
using e2d::TextureCache;
using e2d::gles2::GLES2Renderer;

constexpr int kTargetWide = 64, kTargetHigh = 96;  // in pixels and design points
constexpr int kWide = 16, kHigh = 24;              // the images: drawn larger, so filtering shows
constexpr std::size_t kOneTexelBytes = 4;          // what a one-colour image costs

constexpr std::size_t rows(int count) { return std::size_t(kWide) * std::size_t(count) * 4; }

struct Case {
    const char* name;
    std::array<uint8_t, 4> straight;  // each pixel's RGBA as written, before premultiplying
    bool varied;                      // each pixel its own colour and alpha instead
    bool centreOff;                   // the centre pixel one step redder
    int clearTop, clearBottom;        // rows of alpha 0, each pixel's RGB its own
    std::size_t bytes;                // what it takes on the GPU
};

const Case kCases[] = {
    {"opaque", {13, 6, 32, 255}, false, false, 0, 0, kOneTexelBytes},
    {"translucent", {200, 100, 50, 128}, false, false, 0, 0, kOneTexelBytes},
    {"one pixel off", {13, 6, 32, 255}, false, true, 0, 0, rows(kHigh)},
    {"clear", {}, false, false, kHigh, 0, kOneTexelBytes},
    {"no clear row", {}, true, false, 0, 0, rows(kHigh)},
    {"clear rows on top", {}, true, false, 10, 0, rows(15)},
    {"clear rows below", {}, true, false, 0, 7, rows(18)},
    {"clear rows on top and below", {}, true, false, 5, 6, rows(15)},
    {"one clear row on top: nothing to cut", {}, true, false, 1, 0, rows(kHigh)},
    {"a band of one row", {}, true, false, 12, 11, rows(3)},
    {"a band of its top row", {}, true, false, 0, kHigh - 1, rows(2)},
};

std::vector<uint8_t> pixelsOf(const Case& c) {
    std::vector<uint8_t> rgba(rows(kHigh));
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            uint8_t* p = &rgba[(std::size_t(y) * kWide + std::size_t(x)) * 4];
            const bool clear = y < c.clearTop || y >= kHigh - c.clearBottom;
            const std::array<uint8_t, 4> varied{uint8_t(x * 15), uint8_t(y * 10), 77,
                                                uint8_t(60 + (x * 7 + y * 11) % 196)};
            const std::array<uint8_t, 4> pixel =
                clear      ? std::array<uint8_t, 4>{uint8_t(x * 4), uint8_t(y * 5), 77, 0}
                : c.varied ? varied
                           : c.straight;
            for (int k = 0; k < 4; ++k) p[k] = pixel[std::size_t(k)];
        }
    if (c.centreOff) rgba[(std::size_t(kHigh / 2) * kWide + kWide / 2) * 4] += 1;
    return rgba;
}

// The biggest difference of any channel; -1 when the sizes differ.
int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}

class TexelsKept : public RendererFixture {
protected:
    TexelsKept() : RendererFixture("texels_kept", kTargetWide, kTargetHigh) {}

    // White under the image, so that what a translucent one lets through shows: the whole image
    // stretched over the left half, and a frame of it turned upside down over the right half.
    e2d::DrawList overWhite(const Texture* texture) const {
        e2d::DrawList list;
        list.add(uprightQuad(nullptr, 0, 0, kTargetWide, kTargetHigh));
        list.add(uprightQuad(texture, 0, 0, kTargetWide / 2, kTargetHigh));
        e2d::DrawQuad flipped = uprightQuad(texture, kTargetWide / 2, 0, kTargetWide, kTargetHigh);
        for (e2d::Vec2& uv : flipped.uvs) uv = {0.1f + 0.8f * uv.x, 0.95f - 0.9f * uv.y};
        list.add(flipped);
        return list;
    }
    std::vector<uint8_t> drawn(const Texture* texture) {
        renderer_->render(overWhite(texture), viewport_);
        return renderer_->readPixels();
    }
};

TEST_F(TexelsKept, AFileTakesOnlyTheTexelsItNeedsAndDrawsAsTheWholeImage) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".png";
        ASSERT_TRUE(e2d::writePng(dir_ + "/" + file, kWide, kHigh, pixelsOf(c)));
        TextureCache& cache = TextureCache::getInstance();
        RefPtr<Texture> texture = cache.addImage(file);
        ASSERT_FALSE(texture->isPlaceholder());
        EXPECT_EQ(texture->isOneColour(), c.bytes == kOneTexelBytes);
        EXPECT_EQ(texture->getContentSize().width, float(kWide));
        EXPECT_EQ(texture->getContentSize().height, float(kHigh));

        // What the whole image draws: the same decoded pixels, made in memory, go up whole.
        RefPtr<Texture> whole = Texture::createWithPixels(kWide, kHigh, texture->getPixels(), "whole");
        EXPECT_FALSE(whole->isOneColour()) << "an image made in memory is uploaded as it is";
        const std::vector<uint8_t> expected = drawn(whole.get());
        EXPECT_EQ(renderer_->lastUploadedBytes(), whole->getDecodedBytes());

        EXPECT_EQ(largestDifference(drawn(texture.get()), expected), 0) << "uploaded at its first draw";
        EXPECT_EQ(renderer_->lastUploadedBytes(), c.bytes);
        EXPECT_TRUE(texture->getPixels().empty());

        // A new context decodes the file again, on worker threads, and uploads it as before.
        renderer_->render(fullScreen(nullptr), viewport_);
        renderer_->graphicsContextRecreated();
        EXPECT_EQ(renderer_->lastUploadedBytes(), c.bytes + whole->getDecodedBytes());
        EXPECT_EQ(largestDifference(drawn(texture.get()), expected), 0) << "after a new context";

        // Decoded only when first drawn, as offscreen runs load.
        renderer_->textureReleased(*texture);
        texture = nullptr;
        cache.removeAllTextures();
        cache.setDecodeOnFirstUse(true);
        texture = cache.addImage(file);
        EXPECT_FALSE(texture->isOneColour()) << "not decoded yet";
        EXPECT_EQ(texture->getRowsToKeep().count, kHigh) << "not decoded yet";
        EXPECT_EQ(largestDifference(drawn(texture.get()), expected), 0) << "decoded at its first draw";
        EXPECT_EQ(renderer_->lastUploadedBytes(), c.bytes);
        EXPECT_EQ(texture->isOneColour(), c.bytes == kOneTexelBytes);
        renderer_->textureReleased(*texture);
        renderer_->textureReleased(*whole);
        texture = nullptr;
        cache.removeAllTextures();
    }
}

TEST_F(TexelsKept, UploadedAheadAnImageGoesUpInStripsOfTheTexelsItKeeps) {
    // One row more than a frame may send: of one colour, of one colour but its last row, and with
    // clear rows on top and below besides. Each row's red is its own, so a strip sent from the wrong
    // rows shows.
    constexpr int width = 2048, budgetRows = int(GLES2Renderer::kAheadBytesPerFrame / (width * 4));
    constexpr std::size_t rowBytes = std::size_t(width) * 4;
    struct Ahead {
        const char* name;
        bool rowsDiffer;
        int clearTop, clearBottom;
        std::vector<std::size_t> bytesEachFrame;
    };
    const Ahead cases[] = {
        {"one colour", false, 0, 0, {kOneTexelBytes}},
        {"last row off", true, 0, 0, {GLES2Renderer::kAheadBytesPerFrame, rowBytes}},
        {"clear rows on top and below", true, 50, 60, {GLES2Renderer::kAheadBytesPerFrame, rowBytes}},
    };
    for (const Ahead& c : cases) {
        SCOPED_TRACE(c.name);
        // Each cut side keeps one clear row: that and the band make one row over the budget.
        const int band = budgetRows + 1 - (c.clearTop ? 1 : 0) - (c.clearBottom ? 1 : 0);
        const int height = c.clearTop + band + c.clearBottom;
        e2d::PixelBytes rgba(std::size_t(height) * rowBytes, 0);
        for (int y = c.clearTop; y < c.clearTop + band; ++y)
            for (std::size_t i = std::size_t(y) * rowBytes; i < std::size_t(y + 1) * rowBytes; i += 4) {
                rgba[i] = c.rowsDiffer ? uint8_t(y * 7) : 0;
                rgba[i + 1] = rgba[i + 3] = 255;
            }
        RefPtr<Texture> whole = Texture::createWithPixels(width, height, rgba, "whole");
        RefPtr<Texture> texture = Texture::createFromFile(width, height, std::move(rgba), "ahead.png");
        EXPECT_EQ(texture->isOneColour(), !c.rowsDiffer);
        const std::vector<uint8_t> expected = drawn(whole.get());

        renderer_->uploadAhead(*texture);
        for (std::size_t bytes : c.bytesEachFrame) {
            renderer_->render(fullScreen(nullptr), viewport_);
            EXPECT_EQ(renderer_->lastUploadedBytes(), bytes);
        }
        EXPECT_EQ(renderer_->texturesAhead(), 0u);
        EXPECT_TRUE(texture->getPixels().empty()) << "its pixels go once sent";

        EXPECT_EQ(largestDifference(drawn(texture.get()), expected), 0);
        EXPECT_EQ(renderer_->lastUploadedBytes(), 0u) << "its first draw found it on the GPU";
        renderer_->textureReleased(*texture);
        renderer_->textureReleased(*whole);
    }
}

}  // namespace
