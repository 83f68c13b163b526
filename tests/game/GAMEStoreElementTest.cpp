/*
 * Checks the store's items by themselves, without a scene or a settings folder: what a new element
 * holds, the fixed data of each type, how price and amount grow with the level, and which input is
 * refused. An element gets its type through init or initWithLevel, and its level then moves only
 * within 0 to 10.
 */
#include <gtest/gtest.h>

#include "GAMEStoreElement.h"

namespace {

TEST(GAMEStoreElement, AFreshElementIsNoItem) {
    GAMEStoreElement* e = GAMEStoreElement::create();
    EXPECT_EQ(e->getType(), kStoreElementNone);
    EXPECT_EQ(e->getLevel(), 0);
    // Without a type the price is -1, which differs from the 0 of an item at its highest level.
    EXPECT_EQ(e->getNextPrice(), -1);
    EXPECT_EQ(e->getAmount(), 0);
    EXPECT_EQ(e->getElementName(), "");
    EXPECT_EQ(e->getSpriteName(), "");
    EXPECT_EQ(e->getID(), -1);
    EXPECT_EQ(e->getCategory(), kStoreCategoryNone);
}

TEST(GAMEStoreElement, ItemsCarryTheirCatalogueData) {
    struct Case {
        eStoreElementType type;
        const char* name;
        const char* sprite;
        int id;
    };
    // The ids do not follow the order of this table: the bumper has 2 and the jet has 1.
    const Case cases[] = {
        {kStoreElementMagnet, "Magnet", "lot_magnet.png", 0},
        {kStoreElementBumper, "Bumper", "lot_bumper.png", 2},
        {kStoreElementInvisible, "Invisible", "lot_magichat.png", 3},
        {kStoreElementJet, "Jet", "lot_jet.png", 1},
        {kStoreElementBullet, "Bullet", "lot_bullets.png", 4},
    };
    for (const Case& c : cases) {
        GAMEStoreElement* e = GAMEStoreElement::create();
        e->init(c.type);
        EXPECT_EQ(e->getElementName(), c.name);
        EXPECT_EQ(e->getSpriteName(), c.sprite);
        EXPECT_EQ(e->getID(), c.id) << c.name;
        EXPECT_EQ(e->getCategory(), kStoreCategoryPowerUps);
    }
}

TEST(GAMEStoreElement, PricesAndAmountsFollowTheLevel) {
    // Each entry is the price of the step to the next level, so the last one is 0: nothing is left
    // to buy at level 10.
    const int prices[] = {250, 500, 1000, 2000, 3000, 4000, 5000, 6000, 8000, 10000, 0};
    // The steps grow by one second each: 5 + 2 = 7, 7 + 3 = 10, 10 + 4 = 14, up to 59 + 11 = 70.
    const int seconds[] = {5, 7, 10, 14, 19, 25, 32, 40, 49, 59, 70};
    const int bullets[] = {5, 10, 15, 20, 30, 40, 50, 60, 80, 100, 150};
    GAMEStoreElement* jet = GAMEStoreElement::create();
    jet->init(kStoreElementJet);
    GAMEStoreElement* bullet = GAMEStoreElement::create();
    bullet->init(kStoreElementBullet);
    // The check comes before the upgrade, so round 0 sees the new item and the upgrade in round 10
    // hits the limit.
    for (int level = 0; level <= 10; ++level) {
        EXPECT_EQ(jet->getLevel(), level);
        EXPECT_EQ(jet->getNextPrice(), prices[level]) << "level " << level;
        EXPECT_EQ(jet->getAmount(), seconds[level]) << "level " << level;
        EXPECT_EQ(bullet->getNextPrice(), prices[level]);
        EXPECT_EQ(bullet->getAmount(), bullets[level]) << "level " << level;
        jet->upgradeLevel();
        bullet->upgradeLevel();
    }
    EXPECT_EQ(jet->getLevel(), 10) << "the eleventh upgrade changes nothing";
}

TEST(GAMEStoreElement, LevelsOutsideTheRangeAreRefused) {
    GAMEStoreElement* e = GAMEStoreElement::create();
    EXPECT_TRUE(e->initWithLevel(kStoreElementMagnet, 4));
    // A refused call must leave both type and level as the call before set them.
    EXPECT_FALSE(e->initWithLevel(kStoreElementNone, 11));
    EXPECT_EQ(e->getType(), kStoreElementMagnet) << "None keeps the type";
    EXPECT_EQ(e->getLevel(), 4);
    e->setLevel(-1);
    e->setLevel(11);
    EXPECT_EQ(e->getLevel(), 4);
}

}  // namespace
