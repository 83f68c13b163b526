// Level rules: the table per level and the power-ups offered by what was bought.

#include <set>

#include "GAMELevelGenerator.h"
#include "WorldFixture.h"

class GAMELevelGeneratorTest : public WorldFixture {
protected:
    // Makes a new generator for each call, with adopt taking over the reference that new created.
    // A failed init is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    e2d::RefPtr<GAMELevelGenerator> rules(int level) {
        auto made = e2d::RefPtr<GAMELevelGenerator>::adopt(new GAMELevelGenerator());
        EXPECT_TRUE(made->initWithLevel(level));
        return made;
    }
};

TEST_F(GAMELevelGeneratorTest, EachLevelHasItsTargetStageAndEnemySpacing) {
    struct Case {
        int level;
        eLevelTargetType target;
        int amount;
        const char* stage;
        float door;
        int enemyDistance;
    };
    // The enemy distance follows the last digit of the level, 15 - 2 * digit: 23 gives 9 and 35
    // gives 5. Levels outside the table, here 16 and 0, get no target, the plain stage and
    // distance 13. The door is 0 wherever the target is not a stage.
    const Case cases[] = {
        {11, kLevelTargetStage, 500, "images/stage.png", 0.4f, 13},
        {12, kLevelTargetStage, 1000, "images/stage.png", 0.4f, 11},
        {13, kLevelTargetStage, 2000, "images/stage.png", 0.4f, 9},
        {14, kLevelTargetStage, 3000, "images/stage.png", 0.4f, 7},
        {15, kLevelTargetStage, 5000, "images/stage.png", 0.4f, 5},
        {21, kLevelTargetStage, 250, "images/musicstore.png", 0.4773f, 13},
        {22, kLevelTargetCoins, 200, "images/stage.png", 0, 11},
        {23, kLevelTargetStage, 1000, "images/musicstudio.png", 0.5028f, 9},
        {24, kLevelTargetStage, 1500, "images/stage.png", 0.4f, 7},
        {25, kLevelTargetEnemies, 100, "images/stage.png", 0, 5},
        {31, kLevelTargetEnemies, 5, "images/stage.png", 0, 13},
        {32, kLevelTargetEnemies, 15, "images/stage.png", 0, 11},
        {33, kLevelTargetEnemies, 30, "images/stage.png", 0, 9},
        {34, kLevelTargetEnemies, 50, "images/stage.png", 0, 7},
        {35, kLevelTargetEnemies, 100, "images/stage.png", 0, 5},
        {16, kLevelTargetNone, 0, "images/stage.png", 0, 13},
        {0, kLevelTargetNone, 0, "images/stage.png", 0, 13},
    };
    for (const Case& c : cases) {
        e2d::RefPtr<GAMELevelGenerator> r = rules(c.level);
        EXPECT_EQ(r->getTargetType(), c.target) << c.level;
        EXPECT_EQ(r->isTargetTypeStage(), c.target == kLevelTargetStage) << c.level;
        EXPECT_EQ(r->isTargetTypeCoins(), c.target == kLevelTargetCoins) << c.level;
        EXPECT_EQ(r->isTargetTypeEnemies(), c.target == kLevelTargetEnemies) << c.level;
        EXPECT_EQ(r->getTargetAmount(), c.amount) << c.level;
        EXPECT_EQ(r->getStagePath(), c.stage) << c.level;
        EXPECT_FLOAT_EQ(r->getStageDoor(), c.door) << c.level;
        EXPECT_EQ(r->getDistanceToAddEnemy(), c.enemyDistance) << c.level;
    }
}

TEST_F(GAMELevelGeneratorTest, OnlyBoughtPowerUpsAreOffered) {
    GAMEManager* manager = GAMEManager::sharedInstance();
    e2d::RefPtr<GAMELevelGenerator> none = rules(11);
    // With nothing bought the answer is a disc each time. Twenty calls make it unlikely that a
    // random choice passes by luck.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(none->getNextPowerUp(), kPowerUpDisc);

    manager->updateStoreElement(kStoreElementMagnet, 1);
    EXPECT_EQ(none->getNextPowerUp(), kPowerUpDisc) << "what is owned is read once, when the rules are made";
    // New rules are needed to see the purchase. With one item owned it is the sole candidate, and
    // discs are no longer offered.
    e2d::RefPtr<GAMELevelGenerator> magnet = rules(11);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(magnet->getNextPowerUp(), kPowerUpMagnet);

    for (eStoreElementType type :
         {kStoreElementBumper, kStoreElementInvisible, kStoreElementJet, kStoreElementBullet}) {
        manager->updateStoreElement(type, 3);
    }
    e2d::RefPtr<GAMELevelGenerator> all = rules(11);
    // The generator picks by index, so this order is part of what is tested, and it differs from
    // the order of purchase above. A draw of 7 gives 7 % 5 = 2, the Bumper.
    const ePowerUpType order[] = {kPowerUpInvisible, kPowerUpMagnet, kPowerUpBumper, kPowerUpJet,
                                  kPowerUpBullet};
    e2d::setRandomSeed(11);
    std::vector<ePowerUpType> expected;
    // One draw per call is assumed. If the generator drew more or fewer numbers, the two sequences
    // would drift apart after the same seed.
    for (int i = 0; i < 50; ++i) expected.push_back(order[e2d::arc4random() % 5]);
    e2d::setRandomSeed(11);
    std::set<ePowerUpType> seen;
    for (int i = 0; i < 50; ++i) {
        const ePowerUpType next = all->getNextPowerUp();
        EXPECT_EQ(next, expected[std::size_t(i)]) << "call " << i;
        seen.insert(next);
    }
    // Makes sure the 50 calls really reached all five power-ups, so that no entry of the order
    // goes unchecked.
    EXPECT_EQ(seen.size(), 5u);
}
