#include "GAMEScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "GAMEAudio.h"
#include "GAMEBackKey.h"
#include "GAMEKeptImages.h"
#include "GAMEManager.h"
#include "GAMESceneParts.h"
#include "VisibleArea.h"
#include "e2d/core/FrameLoop.h"
#include "e2d/core/TextureCache.h"

// Building the screen and setting a level up.

using e2d::Sprite;
using e2d::Vec2;
using GAMESceneParts::width;

namespace {
constexpr int kStageDepth = 9;
constexpr int kHeroDepth = 10;

constexpr float kStartSpeed = 5.0f;
constexpr int kLives = 3;
// The street and the middle lane are built this many screen widths ahead.
constexpr float kLaneReach = 2.5f;
// More pickups than a level ever holds at once: a screen's width of discs at their closest, four
// widths apart, and a group running on past the edge (13 at most on the widest screen).
constexpr std::size_t kPooledPickups = 16;
// The sky, the far and the near city: every level draws them, each a full screen.
const char* const kLargeImages[] = {"images/Cielo.png", "images/Barcelona.png", "images/Ciudad.png"};
// A frame of each atlas a level draws from: the street and HUD, the hero, the trolls and pickups.
const char* const kAtlasFrames[] = {"pause_title.png", "Hero_Run0001.png", "Troll_move0001.png"};
}  // namespace

void GAMEScene::prefetchImages() {
    // Named, the atlases the store draws stay uploaded while what no level draws goes. The others
    // decode behind the level's fade-in, once the store's pictures are gone: beside them, and beside
    // these three backgrounds, they would lift the memory peak.
    std::vector<std::string> images =
        GAMEKeptImages::atlasesOf({std::begin(kAtlasFrames), std::end(kAtlasFrames)});
    images.insert(images.begin(), std::begin(kLargeImages), std::end(kLargeImages));
    e2d::TextureCache::getInstance().prefetchComingScreen(images);
}

e2d::Scene* GAMEScene::scene() {
    e2d::Scene* scene = e2d::Scene::create();
    Layers layers{e2d::Layer::create(), e2d::Layer::create(), e2d::Layer::create(), e2d::Layer::create()};
    scene->addChild(layers.hud, 1);
    scene->addChild(layers.background, -1);
    layers.pause->setVisible(false);
    scene->addChild(layers.pause, 2);
    layers.results->setVisible(false);
    scene->addChild(layers.results, 2);
    if (GAMEScene* game = create(layers)) scene->addChild(game, 0);
    keepOverlayImages(scene);
    return scene;
}

GAMEScene* GAMEScene::create(const Layers& layers) {
    auto* game = new GAMEScene();
    game->hudLayer_ = layers.hud;
    game->backgroundLayer_ = layers.background;
    game->pauseLayer_ = layers.pause;
    game->resultsLayer_ = layers.results;
    return e2d::autoreleaseIf(game, game->init());
}

GAMEScene::~GAMEScene() {
    if (touchListener_) e2d::FrameLoop::getInstance().getInput().removeListener(touchListener_.get());
}

bool GAMEScene::init() {
    if (!Layer::init()) return false;
    // The level lives on its siblings in the scene too; without them there is nothing to set up.
    if (!hudLayer_.get() || !backgroundLayer_.get() || !pauseLayer_.get() || !resultsLayer_.get())
        return false;

    touchListener_ = e2d::TouchListener::create();
    touchListener_->setSwallowTouches(true);
    // The listener goes with this layer (its owner), so the captures never outlive it.
    touchListener_->onTouchBegan = [this](const e2d::Touch& t) { return onTouchBegan(t); };
    touchListener_->onTouchMoved = [this](const e2d::Touch& t) { onTouchMoved(t); };
    touchListener_->onTouchEnded = [this](const e2d::Touch& t) { onTouchEnded(t); };
    touchListener_->onTouchCancelled = [this](const e2d::Touch& t) { onTouchCancelled(t); };
    e2d::FrameLoop::getInstance().getInput().addFixedPriorityListener(touchListener_.get(), 1, this);

    // Keys for desktop players, game controllers and the Android back button. The keyboard's jump
    // keys are the backend's held touch; a controller's A is a touch of its own, held as long.
    e2d::KeyListener* keys = e2d::KeyListener::create();
    keys->onKeyPressed = [this](e2d::KeyCode key) {
        using e2d::KeyCode;
        if (key == KeyCode::Right || key == KeyCode::Enter || key == KeyCode::ButtonB ||
            key == KeyCode::ButtonX)
            btnFire(nullptr);
        if (key == KeyCode::P || GAMEBackKey::isBack(key)) btnPause(nullptr);
        if (key == KeyCode::ButtonA) onTouchBegan(e2d::Touch());
    };
    keys->onKeyReleased = [this](e2d::KeyCode key) {
        if (key == e2d::KeyCode::ButtonA) onTouchEnded(e2d::Touch());
    };
    e2d::FrameLoop::getInstance().getInput().addKeyListener(keys, this);

    initLevel(true);
    return true;
}

void GAMEScene::onEnter() {
    Layer::onEnter();
    schedule([this](float dt) { update(dt); }, kUpdateInterval, "update");
    schedule([this](float dt) { updateAnimations(dt); }, kAnimationInterval, "animations");
}

e2d::ImageButton* GAMEScene::button(const char* normal, const char* pressed,
                                    void (GAMEScene::*callback)(e2d::ImageButton*)) {
    return e2d::ImageButton::createWithFrames(
        normal, pressed, [this, callback](e2d::ImageButton* sender) { (this->*callback)(sender); });
}

GAMEPlatform* GAMEScene::getPlatform(ePlatformType type) const {
    switch (type) {
        case kPlatformGround: return platformGround_.get();
        case kPlatformMiddle: return platformMiddle_.get();
        case kPlatformHoarding: return platformTop_.get();
        default: return nullptr;
    }
}

void GAMEScene::initLevel(bool firstTime) {
    playState_ = kPlaySetUp;
    if (firstTime) {
        levelGenerator_ = e2d::RefPtr<GAMELevelGenerator>::adopt(new GAMELevelGenerator());
        levelGenerator_->initWithLevel(GAMEManager::sharedInstance()->getGameLevel());
    } else {
        cleanUpLevel();
    }
    GAMEAudio* audio = GAMEAudio::getInstance();
    if (!audio->isBackgroundMusicPlaying()) audio->playBackgroundMusic(kAudioMainTheme, true);

    speed_ = kStartSpeed;
    distance_ = 0;
    totalScroll_ = 0;
    discs_ = 0;
    spawnEdgeX_ = GetVisibleWidthRatio(1);
    firstSpawnX_ = GetVisibleWidthRatio(0.75f);
    lastPowerUp_ = nullptr;
    groupCounter_ = 0;
    groupSizeMin_ = 5;
    groupSizeMax_ = 8;
    gapMin_ = 4;
    gapMax_ = 9;

    if (firstTime) {
        // The level's large images decode side by side, before the sprites below ask for them one by one.
        std::vector<std::string> images(std::begin(kLargeImages), std::end(kLargeImages));
        if (levelGenerator_->isTargetTypeStage()) images.push_back(levelGenerator_->getStagePath());
        e2d::TextureCache::getInstance().addImages(images);
    }
    buildBackground(firstTime);
    buildLanes();
    bullets_ = hero_->getBulletAmount();
    buildHud(kLives);
    metre_ = hero_->getHeroBoundingBox().size.height / 1.75f;

    if (levelGenerator_->isTargetTypeStage()) {
        stageX_ = float(levelGenerator_->getTargetAmount()) * metre_ +
                  (heroX_ + hero_->getBoundingBox().size.width);
        stage_ = Sprite::create(levelGenerator_->getStagePath());
        addChild(stage_, kStageDepth);
        stage_->setAnchorPoint({0, 0});
        stage_->setPosition(stageX_, platformGround_->getGroundPosition());
    }
    lastPowerUpDistance_ = int(float(int(spawnEdgeX_)) / metre_);

    if (firstTime) {
        enemyManager_ = GAMEEnemyManager::create();
        enemyManager_->setGameLayer(this);
        fillPools();
        enemyManager_->initWithDistance(levelGenerator_->getDistanceToAddEnemy(), true);
        audio->preloadResources();
    }
    playState_ = kPlayPlaying;
}

void GAMEScene::fillPools() {
    // Trolls start at most as far ahead as the lanes reach and leave at the left edge: one for each
    // enemy distance along that reach, and one more.
    const float apart = metre_ * float(levelGenerator_->getDistanceToAddEnemy());
    enemyManager_->fillPool(int(std::ceil(GetVisibleWidthRatio(kLaneReach) / apart)) + 1);
    powerUps_.reserve(kPooledPickups);
    sparePowerUps_.reserve(kPooledPickups);
    while (sparePowerUps_.size() < kPooledPickups)
        sparePowerUps_.push_back(e2d::RefPtr<GAMEPowerUp>::adopt(new GAMEPowerUp()));
    GAMEPowerUp::prepareFrameNames();
}

void GAMEScene::buildBackground(bool firstTime) {
    if (firstTime) {
        auto add = [this](const char* file) {
            Sprite* s = Sprite::create(file);
            backgroundLayer_.get()->addChild(s, 0);
            return s;
        };
        backgroundSky1_ = add("images/Cielo.png");
        backgroundSky2_ = add("images/Cielo.png");
        backgroundFar1_ = add("images/Barcelona.png");
        backgroundFar2_ = add("images/Barcelona.png");
        backgroundNear1_ = add("images/Ciudad.png");
        backgroundNear2_ = add("images/Ciudad.png");
    }
    // Also on a restart: the scrolled images go back to their places.
    Sprite* pairs[3][2] = {{backgroundSky1_, backgroundSky2_},
                           {backgroundFar1_, backgroundFar2_},
                           {backgroundNear1_, backgroundNear2_}};
    for (auto& pair : pairs) {
        pair[0]->setAnchorPoint({0, 0});
        pair[1]->setAnchorPoint({0, 0});
        pair[0]->setPosition(0, 0);
        pair[1]->setPosition(width(pair[0]), 0);
    }
}

void GAMEScene::buildLanes() {
    const Vec2 origin = GetVisibleOrigin();

    platformGround_ = GAMEPlatform::create();
    platformGround_->initWithValues(this, kPlatformGround, false, 5, 9, 1, 1);
    for (float x = origin.x; GetVisibleWidthRatio(kLaneReach) > x;) {
        Sprite* piece = platformGround_->getNewElement(kPlatformElementMiddle);
        piece->setPosition(x, origin.y);
        x += width(piece);
        lastGroundPosition_ = piece->getPosition();
        lastGroundWidth_ = width(piece);
    }

    heroGroundY_ = platformGround_->getGroundPosition();
    heroX_ = GetVisibleWidthRatio(0.2f);
    hero_ = GAMEHero::create();
    hero_->initWithPosition(Vec2(heroX_, heroGroundY_));
    addChild(hero_, kHeroDepth);

    // Every lane stands on the street's surface; its own walking height comes from its pictures.
    const float street = platformGround_->getGroundPosition();
    platformMiddle_ = GAMEPlatform::create();
    platformMiddle_->initWithValues(this, kPlatformMiddle, true, 5, 10, 2, 3);
    for (float x = origin.x; GetVisibleWidthRatio(kLaneReach) > x;) {
        Sprite* piece = x == origin.x ? platformMiddle_->getNewElement(kPlatformElementStart)
                                      : platformMiddle_->getNewElement();
        piece->setPosition(x, street);
        x += width(piece);
        lastMiddlePosition_ = piece->getPosition();
        lastMiddleWidth_ = width(piece);
    }

    platformTop_ = GAMEPlatform::create();
    platformTop_->initWithValues(this, kPlatformHoarding, true, 1, 1, 7, 10);
    for (float x = origin.x; GetVisibleWidthRatio(1.5f) > x;) {
        Sprite* piece = platformTop_->getNewElement();
        piece->setPosition(x, street);
        x += width(piece);
        lastTopPosition_ = piece->getPosition();
        lastTopWidth_ = width(piece);
    }
}

void GAMEScene::onVisibleAreaChanged() {
    Layer::onVisibleAreaChanged();
    if (!hero_) return;
    spawnEdgeX_ = GetVisibleWidthRatio(1);
    buildHud(int(heroLives_.size()));
    if (pauseLayer_.get()->getChildrenCount() > 0) buildPauseMenu();
    if (resultsLayer_.get()->getChildrenCount() > 0) buildResults(resultsTitle_);
}

void GAMEScene::cleanUpLevel() {
    stopAllActions();
    // Delayed work of the run that ends here must not reach the next one.
    unschedule("success");
    unschedule("stopHeroJump");
    levelGenerator_->resetGenerator();
    enemyManager_->resetAllEnemies();
    for (auto& pickup : powerUps_) {
        pickup->removeFromParent();
        sparePowerUps_.push_back(std::move(pickup));
    }
    powerUps_.clear();
    lastPowerUp_ = nullptr;
    heroLives_.clear();
    for (e2d::RefPtr<GAMEPlatform>* lane : {&platformGround_, &platformMiddle_, &platformTop_}) {
        for (auto& piece : (*lane)->getElements()) piece->removeFromParent();
        (*lane)->removeAllElements();
        lane->reset();
    }
    closePauseMenu();
    closeMenu();
    hudLayer_.get()->removeAllChildren();
    removeAllChildren();
    hero_ = nullptr;
    stage_ = nullptr;
    bulletLabel_ = discLabel_ = distanceLabel_ = targetLabel_ = nullptr;
}
