// An image file of one colour (the pause box's dimmer) goes to the GPU as one texel: it draws as the
// whole image did, at its own size and UVs, for 4 bytes, whether uploaded at its first draw, ahead
// in strips, or again for a new context. Anything else goes up whole.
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

constexpr int kSide = 32;                  // the target, in pixels and design points
constexpr int kWide = 64, kHigh = 48;      // the images
constexpr std::size_t kOneTexelBytes = 4;  // what a one-colour image costs

struct Case {
    const char* name;
    std::array<uint8_t, 4> straight;  // every pixel's RGBA as written, before premultiplying
    bool centreOff;                   // the centre pixel one step redder
    bool clearColoursDiffer;          // alpha 0 with each pixel's RGB its own: one colour once premultiplied
    bool oneTexel;
};

const Case kCases[] = {
    {"opaque", {13, 6, 32, 255}, false, false, true},
    {"translucent", {200, 100, 50, 128}, false, false, true},
    {"one pixel off", {13, 6, 32, 255}, true, false, false},
    {"clear", {0, 0, 0, 0}, false, true, true},
};

std::vector<uint8_t> pixelsOf(const Case& c) {
    std::vector<uint8_t> rgba(std::size_t(kWide) * kHigh * 4);
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            uint8_t* p = &rgba[(std::size_t(y) * kWide + std::size_t(x)) * 4];
            for (int k = 0; k < 4; ++k) p[k] = c.straight[std::size_t(k)];
            if (c.clearColoursDiffer) p[0] = uint8_t(x * 4), p[1] = uint8_t(y * 5), p[2] = 77;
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

class OneColour : public RendererFixture {
protected:
    OneColour() : RendererFixture("one_colour", kSide, kSide) {}

    // White under the image, so that what a translucent one lets through shows.
    e2d::DrawList overWhite(const Texture* texture) const {
        e2d::DrawList list;
        list.add(uprightQuad(nullptr, 0, 0, kSide, kSide));
        list.add(uprightQuad(texture, 0, 0, kSide, kSide));
        return list;
    }
    std::vector<uint8_t> drawn(const Texture* texture) {
        renderer_->render(overWhite(texture), viewport_);
        return renderer_->readPixels();
    }
};

TEST_F(OneColour, AFileOfOneColourTakesOneTexelAndDrawsAsTheWholeImage) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".png";
        ASSERT_TRUE(e2d::writePng(dir_ + "/" + file, kWide, kHigh, pixelsOf(c)));
        TextureCache& cache = TextureCache::getInstance();
        RefPtr<Texture> texture = cache.addImage(file);
        ASSERT_FALSE(texture->isPlaceholder());
        EXPECT_EQ(texture->isOneColour(), c.oneTexel);
        EXPECT_EQ(texture->getContentSize().width, float(kWide));
        const std::size_t bytes = c.oneTexel ? kOneTexelBytes : texture->getDecodedBytes();

        // What the whole image draws: the same decoded pixels, made in memory, go up whole.
        RefPtr<Texture> whole = Texture::createWithPixels(kWide, kHigh, texture->getPixels(), "whole");
        EXPECT_FALSE(whole->isOneColour()) << "an image made in memory is uploaded as it is";
        const std::vector<uint8_t> expected = drawn(whole.get());
        EXPECT_EQ(renderer_->lastUploadedBytes(), whole->getDecodedBytes());

        EXPECT_EQ(largestDifference(drawn(texture.get()), expected), 0) << "uploaded at its first draw";
        EXPECT_EQ(renderer_->lastUploadedBytes(), bytes);
        EXPECT_TRUE(texture->getPixels().empty());

        // A new context decodes the file again, on worker threads, and uploads it as before.
        renderer_->render(fullScreen(nullptr), viewport_);
        renderer_->graphicsContextRecreated();
        EXPECT_EQ(renderer_->lastUploadedBytes(), bytes + whole->getDecodedBytes());
        EXPECT_EQ(largestDifference(drawn(texture.get()), expected), 0) << "after a new context";

        // Decoded only when first drawn, as offscreen runs load.
        renderer_->textureReleased(*texture);
        texture = nullptr;
        cache.removeAllTextures();
        cache.setDecodeOnFirstUse(true);
        texture = cache.addImage(file);
        EXPECT_FALSE(texture->isOneColour()) << "not decoded yet";
        EXPECT_EQ(largestDifference(drawn(texture.get()), expected), 0) << "decoded at its first draw";
        EXPECT_EQ(renderer_->lastUploadedBytes(), bytes);
        EXPECT_EQ(texture->isOneColour(), c.oneTexel);
        renderer_->textureReleased(*texture);
        renderer_->textureReleased(*whole);
        texture = nullptr;
        cache.removeAllTextures();
    }
}

TEST_F(OneColour, UploadedAheadAnImageOfOneColourGoesUpInOneTexelInsteadOfStrips) {
    // One row more than a frame may send, of one colour, and of one colour but its last row.
    const int width = 2048, height = int(GLES2Renderer::kAheadBytesPerFrame / (width * 4)) + 1;
    for (const bool lastRowOff : {false, true}) {
        SCOPED_TRACE(lastRowOff ? "last row off" : "one colour");
        e2d::PixelBytes rgba(std::size_t(width) * std::size_t(height) * 4, 0);
        for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i + 1] = rgba[i + 3] = 255;
        if (lastRowOff) rgba[rgba.size() - 1] = 254;
        RefPtr<Texture> texture = Texture::createFromFile(width, height, std::move(rgba), "ahead.png");
        EXPECT_EQ(texture->isOneColour(), !lastRowOff);

        renderer_->uploadAhead(*texture);
        renderer_->render(fullScreen(nullptr), viewport_);
        if (lastRowOff) {
            EXPECT_EQ(renderer_->lastUploadedBytes(), GLES2Renderer::kAheadBytesPerFrame);
            renderer_->render(fullScreen(nullptr), viewport_);
            EXPECT_EQ(renderer_->lastUploadedBytes(), std::size_t(width) * 4) << "the last strip";
        } else {
            EXPECT_EQ(renderer_->lastUploadedBytes(), kOneTexelBytes);
        }
        EXPECT_EQ(renderer_->texturesAhead(), 0u);
        EXPECT_TRUE(texture->getPixels().empty()) << "its pixels go once sent";

        EXPECT_EQ(draw(fullScreen(texture.get())), (std::vector<uint8_t>{0, 255, 0}));
        EXPECT_EQ(renderer_->lastUploadedBytes(), 0u) << "its first draw found it on the GPU";
        renderer_->textureReleased(*texture);
    }
}

}  // namespace
