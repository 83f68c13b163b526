#include "GAMENavigator.h"

#include "GAMEScene.h"
#include "UISLevelSelect.h"
#include "UISLoadResources.h"
#include "UISStore.h"
#include "e2d/base/Log.h"
#include "e2d/core/Application.h"
#include "e2d/core/FrameLoop.h"
#include "e2d/core/TextureCache.h"

namespace {
// A coming screen's images decode on worker threads while the screen before stays on, so the tap
// that leads to it does not wait for them.
template <class Screen>
e2d::Scene* build() {
    const e2d::TextureCache::DecodingBehind behind;
    return Screen::scene();
}
}  // namespace

void GAMENavigator::run() { e2d::FrameLoop::getInstance().runWithScene(UISLoadResources::scene()); }

void GAMENavigator::loadScene(e2d::Scene* scene) {
    e2d::FrameLoop::getInstance().replaceScene(scene, kSceneFadeSeconds);
}

void GAMENavigator::loadResourcesCallBack() { showMainMenu(); }

void GAMENavigator::showMainMenu() {
    // Backing out of the store: the level's backgrounds decoded ahead will not be drawn.
    e2d::TextureCache::getInstance().dropPrefetched();
    loadScene(build<UISLevelSelect>());
}

void GAMENavigator::showStore() {
    // Leaving the menu: an information page decoded ahead for a press that slid off will not be drawn.
    e2d::TextureCache::getInstance().dropPrefetched();
    loadScene(build<UISStore>());
}

void GAMENavigator::playGame() { loadScene(build<GAMEScene>()); }

void GAMENavigator::openURL(const char* url) {
    if (e2d::Application* app = e2d::Application::getInstance()) {
        app->openURL(url);
    } else {
        E2D_LOGW("game", "no application to open %s", url);
    }
}
