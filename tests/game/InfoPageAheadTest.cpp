// An information page's pictures (its text 2.3 to 5.6 MiB decoded) decode behind the frames from its
// button's press, and the page opens only once they are in: no frame that opens one decodes a picture.
#include "MenuFixture.h"

#include <chrono>
#include <thread>

#include "e2d/core/TextureCache.h"

namespace {

struct Page {
    const char* name;
    int button;
    std::vector<std::string> pictures;
};
void PrintTo(const Page& page, std::ostream* out) { *out << page.name << " page"; }

const Page kPages[] = {
    {"musician", 1002, {"images/page_frame_zuvelin.png", "images/bio_bg.png"}},
    {"Quelbrook", 1005, {"images/page_frame_quelbrook.png", "images/info_quelbrook.png"}},
    {"Fenwarde",
     1006,
     {"images/page_frame_fenwarde.png", "images/info_fenwarde.png", "images/info_fenwarde_title.png"}},
    {"Tumbledash", 1007, {"images/page_frame_tumbledash.png", "images/info_tumbledash.png"}},
};

class InfoPageAheadTest : public MenuFixture, public ::testing::WithParamInterface<Page> {
protected:
    void SetUp() override {
        openMenu();
        // As in a player's run; the headless platform loads everything at once.
        cache().setLoadAcrossFrames(true);
        const e2d::Rect box = find(GetParam().button)->getWorldBoundingBox();
        button_ = {box.getMidX(), box.getMidY()};
    }
    static e2d::TextureCache& cache() { return e2d::TextureCache::getInstance(); }
    static bool pageShown() { return UISLevelSelect::getInfoLayer()->isVisible(); }
    // Every picture of the page decoded into a texture (a real one, not the placeholder).
    bool allDecoded() const {
        for (const std::string& file : GetParam().pictures) {
            const e2d::Texture* texture = cache().getTextureForKey(file);
            if (!texture || texture->isPlaceholder()) return false;
        }
        return true;
    }
    // Frames, in real time, until `done` holds or 10 s have passed (the decodes run on threads).
    template <class Done>
    void stepUntil(Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            platform.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    e2d::Vec2 button_;
};

TEST_P(InfoPageAheadTest, ThePressStartsThePicturesAndAReleaseAfterTheyAreInOpensThePageAtOnce) {
    platform.press(button_);
    for (const std::string& file : GetParam().pictures)
        EXPECT_TRUE(cache().isPrefetched(file) || cache().getTextureForKey(file)) << file;
    EXPECT_FALSE(pageShown());
    stepUntil([&] { return allDecoded(); });  // the finger is still down
    ASSERT_TRUE(allDecoded());
    EXPECT_FALSE(pageShown());
    platform.release(button_);
    EXPECT_TRUE(pageShown()) << "nothing is left to wait for";
}

TEST_P(InfoPageAheadTest, AQuickTapOpensThePageOnlyOnceItsPicturesAreIn) {
    platform.press(button_);
    platform.step();
    // Textures come from decodes ahead only at a frame's start: none comes in between.
    const bool inBeforeTheRelease = allDecoded();
    platform.release(button_);
    // A release before the pictures are in (as good as always) waits for them.
    EXPECT_EQ(pageShown(), inBeforeTheRelease);
    stepUntil([&] { return pageShown(); });
    ASSERT_TRUE(pageShown());
    EXPECT_TRUE(allDecoded());
    tapTag(5001);
    EXPECT_FALSE(pageShown());
}

TEST_P(InfoPageAheadTest, OnAVirtualClockATapOpensThePageInItsOwnFrame) {
    cache().setLoadAcrossFrames(false);
    platform.tap(button_);
    EXPECT_TRUE(pageShown());
    EXPECT_TRUE(allDecoded());
}

TEST_P(InfoPageAheadTest, APressThatSlidOffHoldsItsPicturesOnlyUntilTheMenuIsLeft) {
    platform.press(button_);
    platform.move({button_.x, button_.y + 400});
    platform.release({button_.x, button_.y + 400});
    stepUntil([&] { return allDecoded(); });
    EXPECT_FALSE(pageShown());
    for (const std::string& file : GetParam().pictures) EXPECT_TRUE(cache().isPrefetched(file)) << file;
    tapTag(2001);  // world 1's page
    tapTag(3011);  // level 1-1: the store
    for (const std::string& file : GetParam().pictures) EXPECT_FALSE(cache().isPrefetched(file)) << file;
}

INSTANTIATE_TEST_SUITE_P(Pages, InfoPageAheadTest, ::testing::ValuesIn(kPages));

}  // namespace
