#include "GameFixture.h"

#include <fstream>
#include <sstream>

namespace {

class GAMEManagerTest : public GameFixture {};

TEST_F(GAMEManagerTest, StarterDiscsComeOncePerInstallation) {
    GAMEManager* manager = GAMEManager::sharedInstance();
    EXPECT_EQ(manager->getCoins(), 200);
    EXPECT_TRUE(e2d::SettingsStore::getInstance().getBoolForKey("starterBonus", false));
    manager->addCoins(-50);
    restartGame();
    EXPECT_EQ(manager->getCoins(), 150) << "a second start grants nothing";
}

TEST_F(GAMEManagerTest, TheWalletHasNoBoundsOfItsOwn) {
    GAMEManager* manager = GAMEManager::sharedInstance();
    manager->addCoins(-500);
    EXPECT_EQ(manager->getCoins(), -300);
    restartGame();
    EXPECT_EQ(manager->getCoins(), -300) << "every change is flushed at once";
}

TEST_F(GAMEManagerTest, ClearingALevelMarksThatLevelOnly) {
    GAMEManager* manager = GAMEManager::sharedInstance();
    EXPECT_FALSE(manager->isLevelCleared(11));
    manager->setGameLevel(11);
    manager->setLevelCleared();
    EXPECT_TRUE(manager->isLevelCleared(11));
    EXPECT_FALSE(manager->isLevelCleared(12));
    EXPECT_FALSE(manager->isLevelCleared(21));
    manager->saveSettings();
    restartGame();
    EXPECT_TRUE(manager->isLevelCleared(11));
    EXPECT_EQ(manager->getGameLevel(), 0) << "the chosen level lives in memory only";
}

TEST_F(GAMEManagerTest, TheFreeDiscsReminderShowsOnVisitsOneFiveAndNine) {
    GAMEManager* manager = GAMEManager::sharedInstance();
    std::vector<bool> answers;
    for (int i = 0; i < 9; ++i) answers.push_back(manager->ShowAdMessage());
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false, true, false, false, false, true}));
}

TEST_F(GAMEManagerTest, EveryKeyReadsItsDefaultAndSurvivesARestartInTheSettingsFile) {
    GAMEManager* manager = GAMEManager::sharedInstance();
    EXPECT_TRUE(manager->isFirstTimeInStore());
    EXPECT_EQ(manager->getGamesPlayed(), 0);
    for (auto type : {kStoreElementMagnet, kStoreElementBumper, kStoreElementInvisible, kStoreElementJet,
                      kStoreElementBullet})
        EXPECT_EQ(manager->getStoreElement(type)->getLevel(), 0);

    manager->setGameLevel(23);
    manager->setLevelCleared();
    manager->addGamePlayed();
    manager->updateStoreElement(kStoreElementJet, 2);
    manager->addCoins(25);
    manager->setFirstTimeInStore(false);  // last: no later flush carries it to the disk

    // Read back by a separate store from the file itself, as the next start of the app would.
    e2d::SettingsStore onDisk;
    onDisk.setDirectory(dataDir.string());
    EXPECT_EQ(onDisk.getIntegerForKey("CollectedCoins", -1), 225);
    EXPECT_TRUE(onDisk.getBoolForKey("starterBonus", false));
    EXPECT_EQ(onDisk.getIntegerForKey("gamesPlayed", -1), 1);
    EXPECT_TRUE(onDisk.getBoolForKey("level23cleared", false));
    EXPECT_FALSE(onDisk.getBoolForKey("firsttimeinstore", true));
    EXPECT_EQ(onDisk.getIntegerForKey("StoreElementLevelJet", -1), 2);

    restartGame();
    EXPECT_EQ(manager->getGamesPlayed(), 1);
    EXPECT_EQ(manager->getStoreElement(kStoreElementJet)->getLevel(), 2);
    EXPECT_EQ(manager->getStoreElement(kStoreElementMagnet)->getLevel(), 0);
}

TEST_F(GAMEManagerTest, AStoredLevelOutOfRangeGivesAFreshElementOfTheRightType) {
    e2d::SettingsStore::getInstance().setIntegerForKey("StoreElementLevelBumper", 11);
    GAMEStoreElement* element = GAMEManager::sharedInstance()->getStoreElement(kStoreElementBumper);
    EXPECT_EQ(element->getType(), kStoreElementBumper);
    EXPECT_EQ(element->getLevel(), 0);
}

TEST_F(GAMEManagerTest, ScreenChangesCrossFadeForThreeTenthsOfASecond) {
    e2d::FrameLoop& loop = e2d::FrameLoop::getInstance();
    GAMEManager::sharedInstance()->run();
    e2d::Scene* first = loop.getRunningScene();
    ASSERT_NE(first, nullptr) << "run shows the loading screen at once";
    GAMEManager::sharedInstance()->loadScene(e2d::Scene::create());
    // The fade starts with the next frame: 18 frames of 1/60 s make 0.3 s.
    platform.step(17);
    EXPECT_TRUE(loop.isInTransition());
    EXPECT_EQ(loop.getRunningScene() == first, false);
    platform.step();
    EXPECT_FALSE(loop.isInTransition());
}

TEST_F(GAMEManagerTest, OpenURLGoesThroughTheApplication) {
    GAMEManager::sharedInstance()->openURL("https://www.youtube.com/@zuvelinmusica");
    EXPECT_EQ(platform.openedURLs(), (std::vector<std::string>{"https://www.youtube.com/@zuvelinmusica"}));
}

}  // namespace
