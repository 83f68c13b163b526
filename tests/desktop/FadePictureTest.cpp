// A cross-fade draws the outgoing screen from a picture taken at its first frame: the frames look as
// when both screens' quads were drawn, the images only the outgoing screen showed go at once, and a
// change of shape or context under the fade draws the quads again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RendererFixture.h"
#include "TestImage.h"
#include "e2d/core/TextureCache.h"
#include "e2d/formats/PngWriter.h"

namespace {

using e2d::DrawList;
using e2d::DrawQuad;
using e2d::TextureCache;
using e2d::gles2::GLES2Renderer;

constexpr int kWide = 64, kHigh = 36;  // the design area, in points
constexpr int kTolerance = 2;          // rounding of blends apart

using Screen = std::vector<DrawQuad>;

// The frame loop's list in a fade: the outgoing screen, the coming one at `opacity`, the overlay.
DrawList fadeFrame(const Screen& outgoing, const Screen& coming, uint8_t opacity, uint64_t fade) {
    DrawList list;
    for (const DrawQuad& q : outgoing) list.add(q);
    list.setOutgoing(list.size(), fade);
    for (DrawQuad q : coming) {
        q.color.a = uint8_t((unsigned(q.color.a) * opacity + 127) / 255);
        list.add(q);
    }
    DrawQuad button = uprightQuad(nullptr, 2, 2, 10, 8);
    button.color = {250, 250, 40, 255};
    list.add(button);
    return list;
}

// The same frame as drawn before pictures: every quad, the fade unmarked.
DrawList asBefore(const DrawList& fade) {
    DrawList list;
    for (const DrawQuad& q : fade.quads()) list.add(q);
    return list;
}

class FadePicture : public RendererFixture {
protected:
    FadePicture() : RendererFixture("fade", kWide, kHigh) {}
    void SetUp() override {
        RendererFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        reference_ = GLES2Renderer::create();
        ASSERT_NE(reference_, nullptr);
        reference_->setTarget(context_->target());
        // A pattern of its own in each, so a picture shifted by a pixel or flipped shows.
        left_ = image("left.png", 255, [](int x, int y) {
            return std::vector<uint8_t>{uint8_t(x * 4), uint8_t(y * 6), 90};
        });
        shared_ = image("shared.png", 128, [](int x, int) {
            return std::vector<uint8_t>{0, uint8_t(x * 8), 0};
        });
        coming_ = image("coming.png", 255, [](int, int y) {
            return std::vector<uint8_t>{30, 60, uint8_t(y * 7)};
        });
        store_ = {uprightQuad(left_.get(), 0, 0, kWide, kHigh), uprightQuad(shared_.get(), 20, 10, 50, 30)};
        level_ = {uprightQuad(coming_.get(), 0, 0, kWide, kHigh), uprightQuad(shared_.get(), 4, 12, 30, 34)};
    }
    void TearDown() override {
        left_ = shared_ = coming_ = nullptr;
        store_.clear();
        level_.clear();
        reference_.reset();
        RendererFixture::TearDown();
    }
    // A 32 x 32 image of the colour `rgb(x, y)` at `alpha`, loaded as the game loads its images.
    template <class Rgb>
    e2d::RefPtr<e2d::Texture> image(const std::string& name, uint8_t alpha, Rgb rgb) {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                for (uint8_t c : rgb(x, y)) rgba.push_back(c);
                rgba.push_back(alpha);
            }
        }
        EXPECT_TRUE(e2d::writePng(dir_ + "/" + name, 32, 32, rgba));
        return TextureCache::getInstance().addImage(name);
    }
    static TestImage drawn(GLES2Renderer& renderer, const DrawList& list, const e2d::Viewport& viewport) {
        renderer.render(list, viewport);
        return TestImage{renderer.getTarget().width, renderer.getTarget().height, renderer.readPixels()};
    }
    // What the frame shows with the picture, against the same frame drawn as before.
    void expectAsBefore(const DrawList& fade, const DrawList& before, const e2d::Viewport& viewport) {
        const TestImage shown = drawn(*renderer_, fade, viewport);
        const TestImage expected = drawn(*reference_, before, viewport);
        EXPECT_EQ(countDifferentPixels(shown, expected, kTolerance), 0);
    }

    std::unique_ptr<GLES2Renderer> reference_;
    e2d::RefPtr<e2d::Texture> left_, shared_, coming_;
    Screen store_, level_;
};

TEST_F(FadePicture, TheFadeLooksAsBeforeAndLetsGoAtOnceOfWhatOnlyTheOutgoingScreenShowed) {
    // The outgoing screen goes on moving under the fade; its picture keeps the first frame's.
    Screen moved = store_;
    moved[1] = uprightQuad(shared_.get(), 30, 4, 60, 24);
    struct Frame {
        const Screen& outgoing;
        uint8_t opacity;
        std::size_t uploaded;  // bytes: the coming screen's own image, once
    };
    drawn(*renderer_, asBefore(fadeFrame(store_, {}, 0, 0)), viewport_);  // the store alone
    int frame = 0;
    for (const Frame& f :
         {Frame{store_, 0, coming_->getDecodedBytes()}, Frame{moved, 60, 0}, Frame{moved, 220, 0}}) {
        SCOPED_TRACE("frame " + std::to_string(++frame));
        expectAsBefore(fadeFrame(f.outgoing, level_, f.opacity, 1),
                       asBefore(fadeFrame(store_, level_, f.opacity, 1)), viewport_);
        EXPECT_TRUE(renderer_->drewFadePicture());
        EXPECT_EQ(renderer_->lastUploadedBytes(), f.uploaded);
        EXPECT_FALSE(renderer_->hasUploaded(*left_)) << "only the outgoing screen drew it";
        EXPECT_TRUE(renderer_->hasUploaded(*shared_)) << "the coming screen draws it too";
        EXPECT_TRUE(renderer_->hasUploaded(*coming_));
    }
    DrawList after;
    for (const DrawQuad& q : level_) after.add(q);
    expectAsBefore(after, after, viewport_);
    EXPECT_FALSE(renderer_->drewFadePicture());
}

TEST_F(FadePicture, AChangeUnderTheFadeDrawsTheFrameAsBefore) {
    // A fade begun, then under it: another scene change, a resized window (bars at the sides), new
    // bars on the same target, a lost context.
    enum class Change { NewFade, Resize, NewViewport, NewContext };
    struct Case {
        const char* name;
        Change change;
        bool picture;  // the frame after the change draws a picture
    };
    const Case cases[] = {
        {"another scene change", Change::NewFade, true},
        {"a resized target", Change::Resize, false},
        {"new bars", Change::NewViewport, false},
        {"a new context", Change::NewContext, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(context_->resize(kWide, kHigh));
        renderer_->setTarget(context_->target());
        reference_->setTarget(context_->target());
        const uint64_t fade = uint64_t(&c - cases) * 2 + 1;  // each case's fades of their own
        expectAsBefore(fadeFrame(store_, level_, 30, fade), asBefore(fadeFrame(store_, level_, 30, fade)),
                       viewport_);
        ASSERT_TRUE(renderer_->drewFadePicture());

        e2d::Viewport viewport = viewport_;
        Screen outgoing = store_, coming = level_;
        uint64_t next = fade;
        switch (c.change) {
            case Change::NewFade:  // the coming screen goes in turn, at full opacity under the next
                outgoing = level_;
                coming = store_;
                next = fade + 1;
                break;
            case Change::Resize:
                ASSERT_TRUE(context_->resize(kWide + 16, kHigh));
                renderer_->setTarget(context_->target());
                reference_->setTarget(context_->target());
                viewport = {kWide + 16, kHigh, 1, 1, 8, 0};
                break;
            case Change::NewViewport: viewport = {kWide, kHigh, 0.5f, 0.5f, 16, 9}; break;
            case Change::NewContext:
                ASSERT_TRUE(context_->recreate());
                renderer_->graphicsContextRecreated();
                reference_->graphicsContextRecreated();
                break;
        }
        for (uint8_t opacity : {100, 160}) {
            expectAsBefore(fadeFrame(outgoing, coming, opacity, next),
                           asBefore(fadeFrame(outgoing, coming, opacity, next)), viewport);
            EXPECT_EQ(renderer_->drewFadePicture(), c.picture);
        }
    }
}

}  // namespace
