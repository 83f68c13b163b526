#include "GAMEEnemy.h"

#include <cfloat>

#include "GAMEAudio.h"
#include "GAMEScene.h"
#include "VisibleArea.h"
#include "e2d/Random.h"

GAMEEnemy* GAMEEnemy::create() {
    auto* enemy = new GAMEEnemy();
    return e2d::autoreleaseIf(enemy, enemy->init());
}

GAMEEnemy::~GAMEEnemy() = default;

bool GAMEEnemy::initWithType(eEnemyType type, GAMEScene* scene, float speed) {
    if (!init()) return false;
    speed_ = speed;
    lifeState_ = kLifeWalking;
    type_ = type;
    scene_ = scene;
    initSprite();
    initPosition();
    doAnimation("Walking");
    return true;
}

void GAMEEnemy::initSprite() {
    if (type_ == kEnemyTroll) {
        loadAnimationsFor("Troll");
        setMainSprite(e2d::Sprite::createWithSpriteFrameName("Troll_move0001.png"));
    }
    if (e2d::Sprite* sprite = getMainSprite()) {
        sprite->setAnchorPoint({0, 0});
        sprite->setFlippedX(false);
    }
}

void GAMEEnemy::initPosition(bool groundOnly) {
    const int r = e2d::randomInt(1, 10);
    enum { kGround, kMiddle, kTop } lane = groundOnly || r >= 9 ? kGround : r >= 5 ? kTop : kMiddle;
    const std::vector<e2d::RefPtr<e2d::Sprite>>& pieces =
        lane == kGround   ? scene_->getPlatformGroundElements()
        : lane == kMiddle ? scene_->getPlatformMiddleElements()
                          : scene_->getPlatformTopElements();
    auto standing = [&](e2d::Sprite* piece) {
        switch (lane) {
            case kGround: return !scene_->isEmptyElementGround(piece);
            case kTop: return !scene_->isEmptyElementTop(piece);
            case kMiddle: return scene_->isGroundElementMiddle(piece);
        }
        return false;
    };

    const float visibleWidth = GetVisibleSize().width;
    leftBound_ = FLT_MAX;
    rightBound_ = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        e2d::Sprite* piece = pieces[i].get();
        if (!standing(piece) || piece->getPositionX() >= leftBound_) continue;
        leftBound_ = rightBound_ = piece->getPositionX();
        for (std::size_t j = i; j < pieces.size(); ++j) {
            e2d::Sprite* next = pieces[j].get();
            if (!standing(next) || next->getPositionX() < leftBound_) {
                // A stretch that ends on screen gives the troll no place to appear from.
                if (rightBound_ < visibleWidth) {
                    leftBound_ = FLT_MAX;
                    rightBound_ = 0;
                }
                break;
            }
            rightBound_ += next->getBoundingBox().size.width;
        }
    }
    if (rightBound_ == 0) {
        initPosition(true);
        return;
    }

    const float y = lane == kGround   ? scene_->getPlatformGroundGroundPosition()
                    : lane == kMiddle ? scene_->getPlatformMiddleGroundPosition()
                                      : scene_->getPlatformTopGroundPosition();
    const float w = getBoundingBox().size.width;
    const int end = int(rightBound_ - w);
    const int start = leftBound_ < visibleWidth ? int(visibleWidth) : int(leftBound_);
    // A stretch too short for the troll beyond its start keeps it at the start.
    const int x = end > start ? start + int(e2d::arc4random() % uint32_t(end - start)) : start;
    setPosition(e2d::Vec2(float(x), y));
}

bool GAMEEnemy::update(float scroll, float unitStep) {
    if (lifeState_ != kLifeWalking) return false;
    leftBound_ -= scroll;
    rightBound_ -= scroll;
    e2d::Sprite* sprite = getMainSprite();
    sprite->setPositionX(sprite->getPositionX() - scroll - speed_ * unitStep);
    const float x = sprite->getPositionX(), w = getBoundingBox().size.width;
    if (x < -w) return true;
    if (leftBound_ > x) {
        sprite->setFlippedX(true);
        speed_ = -speed_;
    } else if (x + w > rightBound_) {
        sprite->setFlippedX(false);
        speed_ = -speed_;
    }
    return false;
}

void GAMEEnemy::die() {
    lifeState_ = kLifeDying;
    speed_ = 0;
    GAMEAudio::getInstance()->playSoundEffect(kAudioEnemyDying);
    getMainSprite()->stopAllActions();
    doAnimation("Dying");
}

void GAMEEnemy::remove() {
    if (lifeState_ != kLifeWalking) return;
    lifeState_ = kLifeInactive;
    speed_ = 0;
    getMainSprite()->stopAllActions();
}

void GAMEEnemy::animationDidEnd() {
    if (lifeState_ == kLifeWalking) {
        doAnimation("Walking");
    } else if (lifeState_ == kLifeDying) {
        lifeState_ = kLifeInactive;
    }
}
