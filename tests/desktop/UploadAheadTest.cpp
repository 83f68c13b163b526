// Textures handed to the renderer ahead of their first draw reach the GPU over the frames before it,
// a budget a frame, and let their pixels go with their last strip: the frame that first draws them
// uploads nothing, even after a scene change.
#include <gtest/gtest.h>

#include <vector>

#include "TestImage.h"
#include "e2d/core/Ref.h"
#include "e2d/core/Texture.h"
#include "e2d/desktop/OffscreenContext.h"
#include "e2d/gles2/GLES2Renderer.h"

namespace {

using e2d::gles2::GLES2Renderer;

constexpr int kSide = 16;  // the target, in pixels and design points

// A quad over x0..x1 of the target showing the image's rows between v0 (top) and v1 (bottom).
e2d::DrawQuad quad(const e2d::Texture* texture, float x0, float x1, float v0, float v1) {
    e2d::DrawQuad q;
    q.texture = texture;
    q.corners[0] = {x0, 0};
    q.corners[1] = {x1, 0};
    q.corners[2] = {x0, kSide};
    q.corners[3] = {x1, kSide};
    q.uvs[0] = {0, v1};
    q.uvs[1] = {1, v1};
    q.uvs[2] = {0, v0};
    q.uvs[3] = {1, v0};
    q.color = {255, 255, 255, 255};
    return q;
}

TEST(UploadAhead, ATextureGoesUpInStripsWithinTheBudgetAndItsFirstDrawUploadsNothing) {
    if (!offscreenGLAvailable()) GTEST_SKIP() << "no EGL / OpenGL ES 2 here: uploads are not checked";
    auto context = e2d::desktop::OffscreenContext::create(kSide, kSide);
    ASSERT_NE(context, nullptr);
    auto renderer = GLES2Renderer::create();
    ASSERT_NE(renderer, nullptr);
    renderer->setTarget(context->target());
    const e2d::Viewport viewport{kSide, kSide, 1, 1, 0, 0};

    // One row more than a frame may send: green rows, then a red last one.
    const int width = 2048, height = int(GLES2Renderer::kAheadBytesPerFrame / (width * 4)) + 1;
    e2d::PixelBytes rgba(std::size_t(width) * std::size_t(height) * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const bool last = i >= rgba.size() - std::size_t(width) * 4;
        rgba[i] = last ? 255 : 0, rgba[i + 1] = last ? 0 : 255, rgba[i + 2] = 0, rgba[i + 3] = 255;
    }
    e2d::RefPtr<e2d::Texture> texture =
        e2d::Texture::createFromFile(width, height, std::move(rgba), "ahead.png");
    // Queued, then gone before its turn: nothing of it is touched again.
    e2d::RefPtr<e2d::Texture> gone = e2d::Texture::createWithPixels(4, 4, e2d::PixelBytes(64, 255), "gone");

    e2d::DrawList other;
    other.add(quad(nullptr, 0, kSide, 0, 1));
    renderer->uploadAhead(*texture);
    renderer->uploadAhead(*gone);
    renderer->uploadAhead(*texture);  // once is enough
    renderer->textureReleased(*gone);
    gone = nullptr;
    renderer->render(other, viewport);
    EXPECT_EQ(renderer->lastUploadedBytes(), GLES2Renderer::kAheadBytesPerFrame);
    EXPECT_FALSE(texture->getPixels().empty()) << "a row is still to go";
    renderer->render(other, viewport);
    EXPECT_EQ(renderer->lastUploadedBytes(), std::size_t(width) * 4);
    EXPECT_TRUE(texture->getPixels().empty()) << "the pixels go with the last strip";
    EXPECT_EQ(renderer->texturesAhead(), 0u);

    renderer->sceneLeft();  // not drawn yet, so kept for the scene that will draw it
    renderer->render(other, viewport);
    e2d::DrawList drawn;
    drawn.add(quad(texture.get(), 0, kSide / 2, 0, 0.5f));
    drawn.add(quad(texture.get(), kSide / 2, kSide, float(height - 1) / float(height), 1));
    renderer->render(drawn, viewport);
    EXPECT_EQ(renderer->lastUploadedBytes(), 0u) << "its first draw found it on the GPU";
    const std::vector<uint8_t> pixels = renderer->readPixels();
    const uint8_t* left = &pixels[(std::size_t(kSide - 2) * kSide + 2) * 4];
    const uint8_t* right = &pixels[(std::size_t(kSide - 2) * kSide + kSide - 2) * 4];
    EXPECT_TRUE(left[1] > 200 && left[0] < 50) << "top rows: " << int(left[0]) << " " << int(left[1]);
    EXPECT_TRUE(right[0] > 200 && right[1] < 50)
        << "the last strip's row: " << int(right[0]) << " " << int(right[1]);
}

}  // namespace
