#include "MenuFixture.h"

#include "GAMELinks.h"

namespace {

struct Page {
    const char* name;
    int button;     // its button on the world page
    int firstLink;  // first tag of its links
    int links;
};
void PrintTo(const Page& page, std::ostream* out) { *out << page.name << " page"; }

const Page kPages[] = {{"musician", 1002, 4401, 4},
                       {"Quelbrook", 1005, 4101, 4},
                       {"Fenwarde", 1006, 4201, 7},
                       {"Tumbledash", 1007, 4301, 4}};

// The fixture's application object is the one links open through.
class InfoPagesTest : public MenuFixture, public ::testing::WithParamInterface<Page> {};

TEST_P(InfoPagesTest, LinksOpenTheirAddressesAndCloseEmptiesTheLayer) {
    const Page& page = GetParam();
    openMenu();
    e2d::Layer* info = UISLevelSelect::getInfoLayer();
    ASSERT_FALSE(info->isVisible());
    tapTag(page.button);
    ASSERT_TRUE(info->isVisible());
    EXPECT_GT(info->getChildrenCount(), 0u);

    std::vector<std::string> expected;
    for (int tag = page.firstLink; tag < page.firstLink + page.links; ++tag) {
        const std::string* url = GAMELinks::urlForTag(tag);
        ASSERT_NE(url, nullptr) << "no address for tag " << tag;
        EXPECT_EQ(url->rfind("https://", 0), 0u) << *url;
        tapTag(tag);
        expected.push_back(*url);
        EXPECT_TRUE(info->isVisible()) << "the page stays open after a link";
    }
    tapTag(page.firstLink);
    expected.push_back(expected.front());
    EXPECT_EQ(platform.openedURLs(), expected);

    tapTag(5001);
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(info->getChildrenCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pages, InfoPagesTest, ::testing::ValuesIn(kPages),
                         [](const auto& p) { return std::string(p.param.name); });

class InfoPageLayoutTest : public MenuFixture {};

TEST_F(InfoPageLayoutTest, TheFenwardeRowHasEightEqualGaps) {
    openMenu();
    tapTag(1006);
    e2d::Rect items[7];
    const int tags[] = {
        4201, 4204, 4202, 4203,
        0,    4207, 5001};  // Facebook, Twitter, YouTube, Instagram, caption, crowdfunding, close
    for (int i = 0; i < 7; ++i) {
        if (tags[i] == 0) continue;
        items[i] = find(tags[i])->getWorldBoundingBox();
    }
    // The caption is the page's plain sprite between Instagram and the crowdfunding button.
    const float g = items[0].getMinX();
    ASSERT_GT(g, 0);
    EXPECT_NEAR(items[1].getMinX() - items[0].getMaxX(), g, 0.5);
    EXPECT_NEAR(items[2].getMinX() - items[1].getMaxX(), g, 0.5);
    EXPECT_NEAR(items[3].getMinX() - items[2].getMaxX(), g, 0.5);
    EXPECT_NEAR(items[6].getMinX() - items[5].getMaxX(), g, 0.5);
    EXPECT_NEAR(GetVisibleSize().width - items[6].getMaxX(), g, 0.5)
        << "the close button ends one gap from the edge";
    const float captionGaps = items[5].getMinX() - items[3].getMaxX();
    EXPECT_GT(captionGaps, 2 * g)
        << "the caption stands in the row between Instagram and the crowdfunding button";
}

TEST_F(InfoPageLayoutTest, ASecondPageDrawsAboveTheFirstAndOneCloseRemovesBoth) {
    openMenu();
    tapTag(1002);
    const std::size_t onePage = UISLevelSelect::getInfoLayer()->getChildrenCount();
    e2d::ImageButton* bioClose = dynamic_cast<e2d::ImageButton*>(find(5001));
    tapTag(1005);  // the musician's page does not cover the Quelbrook button's place
    EXPECT_EQ(UISLevelSelect::getInfoLayer()->getChildrenCount(), 2 * onePage);
    ASSERT_NE(bioClose, nullptr);
    const e2d::Rect box = bioClose->getWorldBoundingBox();
    platform.tap({box.getMidX(), box.getMidY()});
    EXPECT_FALSE(UISLevelSelect::getInfoLayer()->isVisible());
    EXPECT_EQ(UISLevelSelect::getInfoLayer()->getChildrenCount(), 0u);
}

TEST_F(InfoPageLayoutTest, ACloseTagWhileNoPageIsOpenDoesNothing) {
    UISLevelSelect* menu = openMenu();
    e2d::ImageButton* stray = e2d::ImageButton::create(e2d::Sprite::create(), nullptr, nullptr);
    stray->setTag(5001);
    menu->btnClick(stray);
    EXPECT_FALSE(UISLevelSelect::getInfoLayer()->isVisible());
}

}  // namespace
