#include "GAMENavigator.h"

#include "GAMEScene.h"
#include "UISLevelSelect.h"
#include "UISLoadResources.h"
#include "UISStore.h"
#include "e2d/base/Log.h"
#include "e2d/core/Application.h"
#include "e2d/core/FrameLoop.h"
#include "e2d/core/TextureCache.h"

void GAMENavigator::run() { e2d::FrameLoop::getInstance().runWithScene(UISLoadResources::scene()); }

void GAMENavigator::loadScene(e2d::Scene* scene) {
    e2d::FrameLoop::getInstance().replaceScene(scene, kSceneFadeSeconds);
}

void GAMENavigator::loadResourcesCallBack() { showMainMenu(); }

void GAMENavigator::showMainMenu() {
    // Backing out of the store: the level's backgrounds decoded ahead will not be drawn.
    e2d::TextureCache::getInstance().dropPrefetched();
    loadScene(UISLevelSelect::scene());
}

void GAMENavigator::showStore() {
    // The store leads to a level: its backgrounds decode while the player shops.
    GAMEScene::prefetchImages();
    loadScene(UISStore::scene());
}

void GAMENavigator::playGame() { loadScene(GAMEScene::scene()); }

void GAMENavigator::openURL(const char* url) {
    if (e2d::Application* app = e2d::Application::getInstance()) {
        app->openURL(url);
    } else {
        E2D_LOGW("game", "no application to open %s", url);
    }
}
