#pragma once
// A level on screen: the atlases loaded, a chosen level number, the game scene running.

#include "GAMEScene.h"
#include "MenuFixture.h"

class SceneFixture : public MenuFixture {
protected:
    explicit SceneFixture(const e2d::headless::HeadlessDef& def = {}) : MenuFixture(def) {}
    GAMEScene* openLevel(int level) {
        loadAtlases();
        GAMEManager::sharedInstance()->setGameLevel(level);
        e2d::Scene* scene = GAMEScene::scene();
        e2d::FrameLoop::getInstance().runWithScene(scene);
        for (const auto& child : scene->getChildren()) {
            if (auto* game = dynamic_cast<GAMEScene*>(child.get())) return game;
        }
        ADD_FAILURE() << "no game layer";
        return nullptr;
    }
    /// A touch outside every button, held for `seconds`.
    void holdTouch(double seconds) {
        platform.press({1280, 500});
        platform.advance(seconds);
        platform.release({1280, 500});
    }
};
