#pragma once
// The gameplay screen: sets a level up (lanes, hero, background, HUD, stage, enemies), runs it 35 times
// a second, takes the jump touch and the fire and pause buttons, spawns and collects pickups, and shows
// the pause, level-complete and game-over overlays.

#include <vector>

#include "GAMEEnemyManager.h"
#include "GAMEEnemyWorld.h"
#include "GAMEHero.h"
#include "GAMELevelGenerator.h"
#include "GAMEPlatform.h"
#include "GAMEPowerUp.h"
#include "e2d/core/Label.h"
#include "e2d/core/Menu.h"
#include "e2d/core/Scene.h"
#include "e2d/core/Touch.h"

class GAMEFirstRunHints;

class GAMEScene : public e2d::Layer, public GAMEEnemyWorld {
public:
    enum { kPlaySetUp = 0, kPlayPlaying = 1, kPlayPaused = 2, kPlayEnded = 3 };
    static constexpr float kUpdateInterval = 0.028571429f;
    static constexpr float kAnimationInterval = 0.08695652f;

    /// The gameplay scene: HUD, background, pause and results layers, and the game layer itself. The
    /// only way to make a game layer: it needs those sibling layers.
    static e2d::Scene* scene();
    /// The level's full-screen images, decoding ahead on other threads: called once the next screen
    /// is known to lead to a level (the store), so the level's entry does not wait for them.
    static void prefetchImages();
    ~GAMEScene() override;
    bool init() override;
    void onEnter() override;
    /// Lays the HUD and any open overlay out again, and moves the pickups' spawning edge.
    void onVisibleAreaChanged() override;

    // Level set-up and tear-down.
    void initLevel(bool firstTime);
    void cleanUpLevel();

    // The frame update and its parts.
    void update(float dt);
    void updateAnimations(float dt);
    void updatePlatformGround(e2d::Sprite* piece);
    void updatePlatformMiddle(e2d::Sprite* piece);
    void updatePlatformTop(e2d::Sprite* piece);
    bool killHero();
    void gameOver();
    void enemyKilled() override;

    // Touch and buttons.
    bool onTouchBegan(const e2d::Touch& touch);
    void onTouchMoved(const e2d::Touch&) {}
    void onTouchEnded(const e2d::Touch& touch);
    void onTouchCancelled(const e2d::Touch&) {}
    void stopHeroJump(float);
    void btnFire(e2d::ImageButton* sender);
    void btnPause(e2d::ImageButton* sender);
    void btnRestart(e2d::ImageButton* sender);
    void btnMainMenu(e2d::ImageButton* sender);
    /// Going to the background: a level in play pauses, overlay and all, and stays so on return.
    void pauseForBackground();
    /// The level of the running scene; null on any other screen.
    static GAMEScene* running();

    // HUD.
    void updateBulletLabel();
    void updateCoinLabel();
    void updateDistanceLabel();
    void updateTargetLabel();

    // Overlays.
    void showPauseMenu();
    void closePauseMenu();
    /// Pauses the enemies and opens the level-complete overlay 0.3 s later, once however often asked.
    void showSuccessMenu();
    void showSuccessMenu(float delay);
    void showGameOverMenu();
    void closeMenu();

    // The world the enemies walk in.
    const std::vector<e2d::RefPtr<e2d::Sprite>>& getPlatformGroundElements() const override {
        return platformGround_->getElements();
    }
    const std::vector<e2d::RefPtr<e2d::Sprite>>& getPlatformMiddleElements() const override {
        return platformMiddle_->getElements();
    }
    const std::vector<e2d::RefPtr<e2d::Sprite>>& getPlatformTopElements() const override {
        return platformTop_->getElements();
    }
    float getPlatformGroundGroundPosition() const override { return platformGround_->getGroundPosition(); }
    float getPlatformMiddleGroundPosition() const override { return platformMiddle_->getGroundPosition(); }
    float getPlatformTopGroundPosition() const override { return platformTop_->getGroundPosition(); }
    bool isEmptyElementGround(e2d::Sprite* piece) const override {
        return platformGround_->isEmptyElement(piece);
    }
    bool isEmptyElementTop(e2d::Sprite* piece) const override { return platformTop_->isEmptyElement(piece); }
    bool isGroundElementMiddle(e2d::Sprite* piece) const override {
        return platformMiddle_->isGroundElement(piece);
    }
    e2d::Rect getHeroBoundingBox() const override { return hero_->getHeroBoundingBox(); }
    bool isHeroPowerUpInvisible() const override { return hero_->getHeroPowerUp() == kHeroPowerUpInvisible; }
    bool isHeroBlinking() const override { return hero_->isBlinking(); }
    const std::vector<e2d::RefPtr<e2d::Sprite>>& getBullets() const override { return hero_->getBullets(); }
    void removeBullet(e2d::Sprite* bullet) override { hero_->removeBullet(bullet); }
    e2d::Node* getGameLayer() override { return this; }

    // State, for the HUD and for tests.
    int getPlayState() const { return playState_; }
    int getDistance() const { return distance_; }
    int getDiscs() const { return discs_; }
    int getBulletCount() const { return bullets_; }
    float getSpeed() const { return speed_; }
    float getMetre() const { return metre_; }
    float getHeroX() const { return heroX_; }
    float getHeroGroundY() const { return heroGroundY_; }
    int getLives() const { return int(heroLives_.size()); }
    GAMEHero* getHero() const { return hero_; }
    GAMELevelGenerator* getLevelGenerator() const { return levelGenerator_.get(); }
    GAMEEnemyManager* getEnemyManager() const { return enemyManager_.get(); }
    GAMEPlatform* getPlatform(ePlatformType type) const;
    const std::vector<e2d::RefPtr<GAMEPowerUp>>& getPowerUps() const { return powerUps_; }
    e2d::Sprite* getStage() const { return stage_; }
    e2d::Layer* getHudLayer() const { return hudLayer_.get(); }
    /// The first-run hints on 1-1; null on other levels.
    GAMEFirstRunHints* getFirstRunHints() const { return firstRunHints_; }
    e2d::Layer* getPauseLayer() const { return pauseLayer_.get(); }
    e2d::Layer* getResultsLayer() const { return resultsLayer_.get(); }

protected:
    GAMEScene() = default;

private:
    struct Layers {
        e2d::Layer *hud, *background, *pause, *results;
    };
    static GAMEScene* create(const Layers& layers);

    e2d::ImageButton* button(const char* normal, const char* pressed,
                             void (GAMEScene::*callback)(e2d::ImageButton*));
    e2d::Label* hudLabel(e2d::Color3B colour);
    void buildBackground(bool firstTime);
    void buildLanes();
    /// Trolls and pickups made ahead of play, so that the frames only reuse them; reuse draws the
    /// random numbers a new one would, so filling draws none.
    void fillPools();
    /// The HUD on the visible area of the moment, from the run's state, with `lives` life icons.
    void buildHud(int lives);
    /// The top of a troll walking on the billboards, in the HUD's coordinates.
    float billboardTrollTop() const;
    /// The pause overlay on the visible area of the moment.
    void buildPauseMenu();
    /// What the pause box and the results draw, kept by `scene` from the level's entry: the pause box
    /// opens at any moment.
    static void keepOverlayImages(e2d::Scene* scene);
    /// The results' own background, kept from the end of a run, ahead of the results.
    void keepResultsImages();
    void scrollBackground(float scroll);
    void carryHero(float scroll);
    /// Turns a piece that left the screen into its lane's next piece, after the lane's right-most one.
    void recyclePiece(GAMEPlatform* lane, e2d::Sprite* piece, e2d::Vec2& lastPosition, float& lastWidth);
    bool updatePowerUps(float scroll);
    void spawnPowerUps();
    void applyPowerUp(GAMEPowerUp* pickup, bool& levelEnds);
    void chooseSpawnLane(int& groupSize, float& y) const;
    /// A goal reached is kept however the level is left: the won run is cleared, counted and paid here,
    /// once, when the wait before the results ends or when Restart or Home is pressed in it. False
    /// when the run was settled already (the hero lost in the wait, or the win paid as the player left).
    bool settleWin();
    /// The results overlay on the visible area of the moment; remembers the title for a new layout.
    void buildResults(const char* title);

    // The other layers of this scene; the engine scene owns them.
    e2d::WeakRef<e2d::Layer> hudLayer_, backgroundLayer_, pauseLayer_, resultsLayer_;

    e2d::RefPtr<e2d::TouchListener> touchListener_;
    e2d::RefPtr<GAMEPlatform> platformGround_, platformMiddle_, platformTop_;
    float heroX_ = 0;
    float heroGroundY_ = 0;
    int distance_ = 0;
    GAMEHero* hero_ = nullptr;  // a child of this layer while a level runs
    e2d::RefPtr<GAMELevelGenerator> levelGenerator_;
    int playState_ = kPlaySetUp;
    // Children of the background layer.
    e2d::Sprite* backgroundSky1_ = nullptr;
    e2d::Sprite* backgroundSky2_ = nullptr;
    e2d::Sprite* backgroundFar1_ = nullptr;
    e2d::Sprite* backgroundFar2_ = nullptr;
    e2d::Sprite* backgroundNear1_ = nullptr;
    e2d::Sprite* backgroundNear2_ = nullptr;
    float lastGroundWidth_ = 0, lastMiddleWidth_ = 0, lastTopWidth_ = 0;
    e2d::Vec2 lastGroundPosition_, lastMiddlePosition_, lastTopPosition_;
    float speed_ = 5;
    std::vector<e2d::RefPtr<e2d::Sprite>> heroLives_;
    // Children of the HUD layer.
    e2d::Label* bulletLabel_ = nullptr;
    e2d::Label* discLabel_ = nullptr;
    e2d::Label* distanceLabel_ = nullptr;
    e2d::Label* targetLabel_ = nullptr;
    GAMEFirstRunHints* firstRunHints_ = nullptr;  // on the first runs of 1-1
    int bullets_ = 0;
    int discs_ = 0;
    std::vector<e2d::RefPtr<GAMEPowerUp>> powerUps_;
    // Pickups gone from the level, placed again by spawnPowerUps before it makes a new one.
    std::vector<e2d::RefPtr<GAMEPowerUp>> sparePowerUps_;
    float spawnEdgeX_ = 0;
    GAMEPowerUp* lastPowerUp_ = nullptr;  // an element of powerUps_
    int groupCounter_ = 0;
    float firstSpawnX_ = 0;
    int groupSizeMin_ = 5, groupSizeMax_ = 8;
    int gapMin_ = 4, gapMax_ = 9;
    int lastPowerUpDistance_ = 0;
    float metre_ = 100;
    float totalScroll_ = 0;
    e2d::RefPtr<GAMEEnemyManager> enemyManager_;
    e2d::Sprite* stage_ = nullptr;  // a child of this layer on stage levels
    float stageX_ = 0;
    const char* resultsTitle_ = nullptr;  // the results overlay's title frame while it is open
};
