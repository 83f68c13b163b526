// A GLES2 renderer drawing into a small offscreen target, over an asset folder of the test process's
// own: the ground the renderer's residency and fade tests stand on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "e2d/core/DrawList.h"
#include "e2d/desktop/OffscreenContext.h"
#include "e2d/gles2/GLES2Renderer.h"

// An upright quad over the whole image, at `alpha`.
e2d::DrawQuad uprightQuad(const e2d::Texture* texture, float x0, float y0, float x1, float y1,
                          uint8_t alpha = 255);

class RendererFixture : public ::testing::Test {
protected:
    // `folder` names the asset folder; the target is `wide` x `high` pixels and design points.
    RendererFixture(std::string folder, int wide, int high);
    // Skips the test where there is no EGL / OpenGL ES 2; a derived SetUp checks IsSkipped().
    void SetUp() override;
    void TearDown() override;

    // An opaque green PNG of that size in the asset folder, its first pixel a touch red: uploaded whole.
    void writeGreen(const std::string& name, int width, int height);
    // A list of one quad over the whole target.
    e2d::DrawList fullScreen(const e2d::Texture* texture) const;
    // The centre pixel (RGB) of what the renderer drew of `list`.
    std::vector<uint8_t> draw(const e2d::DrawList& list);

    const int wide_, high_;
    const e2d::Viewport viewport_;
    std::unique_ptr<e2d::desktop::OffscreenContext> context_;
    std::unique_ptr<e2d::gles2::GLES2Renderer> renderer_;
    std::string dir_;

private:
    const std::string folder_;
};
