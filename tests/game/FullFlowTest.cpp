// The whole road a player takes: loading screen, main menu, a level, the store, play, and back to the
// menu from the game-over results; and the keys a desktop player uses in a level.
#include "SceneFixture.h"

#include "UISStore.h"

namespace {

class FullFlowTest : public SceneFixture {
protected:
    template <class Screen>
    Screen* screenOnShow() {
        e2d::Scene* scene = e2d::FrameLoop::getInstance().getRunningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren()) {
            if (auto* screen = dynamic_cast<Screen*>(child.get())) return screen;
        }
        return nullptr;
    }
};

TEST_F(FullFlowTest, FromTheLoadingScreenIntoALevelAndBackToTheMenu) {
    GAMEManager::sharedInstance()->run();
    platform.advance(4);
    ASSERT_NE(screenOnShow<UISLevelSelect>(), nullptr);
    tapTag(2001);
    tapTag(3011);
    platform.advance(0.5);
    ASSERT_NE(screenOnShow<UISStore>(), nullptr);
    EXPECT_EQ(GAMEManager::sharedInstance()->getGameLevel(), 11);
    tapTag(UISStore::kTagPlay);
    platform.advance(0.5);
    GAMEScene* game = screenOnShow<GAMEScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getPlayState(), GAMEScene::kPlayPlaying);

    // Without a touch the trolls end the run; the results offer the way home.
    for (int i = 0; i < 120 && game->getPlayState() != GAMEScene::kPlayEnded; ++i) platform.advance(1);
    ASSERT_EQ(game->getPlayState(), GAMEScene::kPlayEnded);
    platform.advance(3);
    ASSERT_TRUE(game->getResultsLayer()->isVisible());
    game->btnMainMenu(nullptr);
    platform.advance(0.5);
    EXPECT_NE(screenOnShow<UISLevelSelect>(), nullptr);
    EXPECT_EQ(GAMEManager::sharedInstance()->getGamesPlayed(), 1);
}

TEST_F(FullFlowTest, KeysFireAndPause) {
    GAMEScene* game = openLevel(11);
    platform.step();
    const int stock = game->getBulletCount();
    platform.key(e2d::KeyCode::Right, true);
    EXPECT_EQ(game->getBulletCount(), stock - 1);
    platform.key(e2d::KeyCode::P, true);
    EXPECT_EQ(game->getPlayState(), GAMEScene::kPlayPaused);
    platform.key(e2d::KeyCode::Escape, true);
    EXPECT_EQ(game->getPlayState(), GAMEScene::kPlayPlaying);
}

}  // namespace
