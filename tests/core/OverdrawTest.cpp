#include <gtest/gtest.h>

#include <vector>

#include "e2d/core/Overdraw.h"

namespace {

using namespace e2d;

const Rect kPicture(0, 0, 100, 100);

RefPtr<Texture> opaqueImage() {
    return RefPtr<Texture>(Texture::createWithPixels(2, 1, {9, 9, 9, 255, 9, 9, 9, 255}, "opaque"));
}

RefPtr<Texture> imageWithAHole() {
    return RefPtr<Texture>(Texture::createWithPixels(2, 1, {9, 9, 9, 255, 0, 0, 0, 0}, "hole"));
}

DrawQuad upright(const Rect& r, const Texture* texture, uint8_t alpha = 255,
                 BlendMode blend = BlendMode::Alpha) {
    DrawQuad q;
    q.texture = texture;
    q.corners[0] = {r.getMinX(), r.getMinY()};
    q.corners[1] = {r.getMaxX(), r.getMinY()};
    q.corners[2] = {r.getMinX(), r.getMaxY()};
    q.corners[3] = {r.getMaxX(), r.getMaxY()};
    q.color = Color4B{255, 255, 255, alpha};
    q.blend = blend;
    return q;
}

// A square of side 200 turned 45 degrees about the picture's centre: it holds the whole picture.
DrawQuad turnedOver(const Texture* texture) {
    DrawQuad q = upright(kPicture, texture);
    q.corners[0] = {50, -100};
    q.corners[1] = {200, 50};
    q.corners[2] = {-100, 50};
    q.corners[3] = {50, 200};
    return q;
}

TEST(OverdrawTest, AQuadIsSkippedOnlyWhenALaterOpaqueUprightQuadHidesAllOfIt) {
    const RefPtr<Texture> opaque = opaqueImage(), holed = imageWithAHole();
    const DrawQuad below = upright(Rect(10, 10, 30, 30), opaque.get());
    struct Case {
        const char* name;
        std::vector<DrawQuad> quads;  // `below` first
        std::vector<uint8_t> shown;
    };
    const Case cases[] = {
        {"under an opaque image", {below, upright(kPicture, opaque.get())}, {0, 1}},
        {"under a solid rectangle", {below, upright(kPicture, nullptr)}, {0, 1}},
        {"an edge shared with its cover", {below, upright(Rect(10, 10, 30, 30), opaque.get())}, {0, 1}},
        {"half out of its cover", {below, upright(Rect(20, 0, 100, 100), opaque.get())}, {1, 1}},
        {"under a faded quad", {below, upright(kPicture, opaque.get(), 254)}, {1, 1}},
        {"under an image with a hole", {below, upright(kPicture, holed.get())}, {1, 1}},
        {"under an added glow", {below, upright(kPicture, opaque.get(), 255, BlendMode::Additive)}, {1, 1}},
        {"under a turned quad", {below, turnedOver(opaque.get())}, {1, 1}},
        {"over the opaque quad", {upright(kPicture, opaque.get()), below}, {1, 1}},
        {"under a cover too small to keep",
         {upright(Rect(1, 1, 5, 5), opaque.get()), upright(Rect(0, 0, 10, 10), opaque.get())},
         {1, 1}},
        {"off the picture", {upright(Rect(120, 0, 30, 30), opaque.get()), below}, {0, 1}},
        // What the cover leaves out is off the picture: nothing of the quad shows.
        {"out of its cover only off the picture",
         {upright(Rect(-50, 0, 150, 100), opaque.get()), upright(kPicture, opaque.get())},
         {0, 1}},
    };
    OcclusionCuller culler;
    for (const Case& c : cases) {
        DrawList list;
        for (const DrawQuad& q : c.quads) list.add(q);
        EXPECT_EQ(culler.findShown(list, kPicture), c.shown) << c.name;
    }
}

TEST(OverdrawTest, TheShadedAreaCountsWhatShowsInsideThePictureOpaqueAndBlendedApart) {
    const RefPtr<Texture> opaque = opaqueImage(), holed = imageWithAHole();
    DrawList list;
    list.add(upright(Rect(-100, 0, 200, 100), opaque.get()));    // half of it off the picture
    list.add(upright(Rect(0, 0, 50, 100), holed.get()));         // half the picture, blended
    list.add(upright(Rect(0, 0, 100, 100), opaque.get(), 128));  // the whole picture, faded
    list.add(turnedOver(holed.get()));  // half its bounds, which hold the picture: half of it
    OcclusionCuller culler;
    const ShadedArea shaded = shadedArea(list, kPicture, culler.findShown(list, kPicture));
    EXPECT_DOUBLE_EQ(shaded.opaque, 1.0);
    EXPECT_NEAR(shaded.blended, 0.5 + 1.0 + 0.5, 1e-9);
}

// One pixel wide, eight rows: rows 3 and 4 show, so rows 2 to 5 are kept (v from 0.25 to 0.75).
RefPtr<Texture> imageWithClearRows() {
    e2d::PixelBytes rgba(8 * 4, 0);
    rgba[3 * 4 + 3] = rgba[4 * 4 + 3] = 255;
    return RefPtr<Texture>(Texture::createFromFile(1, 8, rgba, "band.png"));
}

// Over `r`, v from `bottom` at its lower edge to `top` at its upper one.
DrawQuad sampling(const Rect& r, const Texture* texture, float bottom, float top) {
    DrawQuad q = upright(r, texture);
    q.uvs[0] = {0, bottom};
    q.uvs[1] = {1, bottom};
    q.uvs[2] = {0, top};
    q.uvs[3] = {1, top};
    return q;
}

TEST(OverdrawTest, AQuadIsCutToTheRowsItsTextureKeeps) {
    const RefPtr<Texture> band = imageWithClearRows(), holed = imageWithAHole();
    DrawQuad turned = sampling(kPicture, band.get(), 1, 0);
    turned.uvs[1].y = 0, turned.uvs[2].y = 1;  // v along its width
    struct Case {
        const char* name;
        DrawQuad quad;
        bool left;
        float yBottom, yTop, vBottom, vTop;  // what is left
    };
    const Case cases[] = {
        {"upright", sampling(Rect(0, 0, 100, 80), band.get(), 1, 0), true, 20, 60, 0.75f, 0.25f},
        {"flipped", sampling(Rect(0, 0, 100, 80), band.get(), 0, 1), true, 20, 60, 0.25f, 0.75f},
        {"a frame inside the rows kept", sampling(Rect(0, 0, 100, 80), band.get(), 0.7f, 0.3f), true, 0, 80,
         0.7f, 0.3f},
        {"a frame of clear rows only", sampling(Rect(0, 0, 100, 80), band.get(), 1, 0.8f), false, 0, 0, 0, 0},
        {"turned: left whole", turned, true, 0, 100, 1, 1},
        {"no clear row to cut", sampling(Rect(0, 0, 100, 80), holed.get(), 1, 0), true, 0, 80, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawQuad q = c.quad;
        ASSERT_EQ(clipToRowsKept(q), c.left);
        if (!c.left) continue;
        EXPECT_FLOAT_EQ(q.corners[0].y, c.yBottom);
        EXPECT_FLOAT_EQ(q.corners[1].y, c.yBottom);
        EXPECT_FLOAT_EQ(q.corners[2].y, c.yTop);
        EXPECT_FLOAT_EQ(q.corners[3].y, c.yTop);
        EXPECT_FLOAT_EQ(q.uvs[0].y, c.vBottom);
        EXPECT_FLOAT_EQ(q.uvs[2].y, c.vTop);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(q.corners[k].x, c.quad.corners[k].x) << "its width stays";
    }

    // The shaded area counts only what is left: half the picture's height.
    DrawList list;
    list.add(sampling(kPicture, band.get(), 1, 0));
    list.add(sampling(kPicture, band.get(), 1, 0.8f));
    OcclusionCuller culler;
    EXPECT_DOUBLE_EQ(shadedArea(list, kPicture, culler.findShown(list, kPicture)).blended, 0.5);
}

TEST(OverdrawTest, AnImageIsOpaqueOnceItsPixelsAreKnownToBe) {
    EXPECT_TRUE(opaqueImage()->isOpaque());
    EXPECT_FALSE(imageWithAHole()->isOpaque());
    // Not decoded yet (an offscreen run reads only the sizes): nothing is known, so it blends.
    EXPECT_FALSE(RefPtr<Texture>(Texture::createFromFile(4, 4, {}, "later.png"))->isOpaque());
}

}  // namespace
