#pragma once
// The store on screen with the atlases loaded, as the level select leaves it after a level was chosen.

#include <functional>

#include "MenuFixture.h"
#include "UISStore.h"
#include "e2d/ads/AdConfig.h"

class StoreFixture : public MenuFixture {
protected:
    explicit StoreFixture(const e2d::headless::HeadlessDef& def = {}) : MenuFixture(def) {
        e2d::ads::AdConfig::load();  // tests change the simulated networks; each starts from the file
        loadAtlases();
    }
    ~StoreFixture() override { e2d::ads::AdConfig::load(); }

    /// Shows the store through the game manager and lets the cross-fade end; `midFade` runs halfway.
    UISStore* openStore(const std::function<void()>& midFade = {}) {
        GAMEManager* manager = GAMEManager::sharedInstance();
        manager->setGameLevel(11);
        if (!e2d::FrameLoop::getInstance().getRunningScene()) {
            e2d::FrameLoop::getInstance().runWithScene(e2d::Scene::create());
        }
        manager->showStore();
        double left = GAMEManager::kSceneFadeSeconds + 0.1;
        if (midFade) {
            platform.advance(GAMEManager::kSceneFadeSeconds / 2);
            midFade();
            left -= GAMEManager::kSceneFadeSeconds / 2;
        }
        platform.advance(left);
        return runningStore();
    }
    static UISStore* runningStore() {
        e2d::Scene* scene = e2d::FrameLoop::getInstance().getRunningScene();
        for (const auto& child : scene ? scene->getChildren() : std::vector<e2d::RefPtr<e2d::Node>>{}) {
            if (auto* store = dynamic_cast<UISStore*>(child.get())) return store;
        }
        return nullptr;
    }
    /// Sets the wallet to exactly `discs`.
    static void setWallet(int discs) {
        GAMEManager* manager = GAMEManager::sharedInstance();
        manager->addCoins(discs - manager->getCoins());
    }
    static std::string frameName(const e2d::Sprite* sprite) {
        return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : std::string();
    }
};
