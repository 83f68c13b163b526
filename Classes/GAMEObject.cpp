#include "GAMEObject.h"

#include <cstdio>

#include "e2d/Files.h"
#include "e2d/Log.h"
#include "e2d/PropertyList.h"
#include "e2d/SpriteFrameCache.h"
#include "e2d/TextureCache.h"

namespace {

constexpr const char* kTag = "GAMEObject";
// Frames 17 to 23 form the block an animation's "repeat" plays again before frame 24.
constexpr int kRepeatFirstFrame = 17;
constexpr int kRepeatEndFrame = 24;

// The catalogue's names: four digits up to 9999, with two fixed zeros from 10 on (so 100 gets five).
std::string frameName(const std::string& prefix, int number) {
    char name[256];
    std::snprintf(name, sizeof name, number <= 9 ? "%s000%d.png" : "%s00%d.png", prefix.c_str(), number);
    return name;
}

// An atlas frame, else an image file of that name as a whole-texture frame; null when neither exists.
e2d::SpriteFrame* findFrame(const std::string& name) {
    if (e2d::SpriteFrame* frame = e2d::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        return frame;
    if (!e2d::Files::getInstance().isFileExist(name)) return nullptr;
    e2d::SpriteFrame* frame =
        e2d::SpriteFrame::createWithTexture(e2d::TextureCache::getInstance().addImage(name));
    if (frame) frame->setName(name);
    return frame;
}

}  // namespace

GAMEObject::~GAMEObject() = default;

bool GAMEObject::init() {
    mainSprite_ = nullptr;
    return true;
}

void GAMEObject::animationDidEnd() {}

void GAMEObject::loadAnimationsFor(std::string name) {
    loadAnimationsFor(std::move(name), kAnimationCatalogue);
}

void GAMEObject::loadAnimationsFor(std::string name, std::string file) {
    animations_.clear();
    loadAnimationsFor(std::move(name), animations_, std::move(file));
}

void GAMEObject::loadAnimationsFor(std::string name, AnimationMap& animations, std::string file) {
    const std::string path = e2d::Files::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        E2D_LOGE(kTag, "animation catalogue %s not found; %s has no animations", file.c_str(), name.c_str());
        return;
    }
    const e2d::Value catalogue = e2d::readPropertyListFile(path);
    if (catalogue.isNull()) return;  // the reader has logged why
    const e2d::Value& character = catalogue[name];
    if (character.getType() != e2d::Value::Type::Dict) {
        E2D_LOGE(kTag, "%s has no character %s", file.c_str(), name.c_str());
        return;
    }
    for (const auto& [animationName, entry] : character.asDict()) {
        const e2d::Value* prefix = entry.find("filePrefix");
        const e2d::Value* numFrames = entry.find("numFrames");
        const e2d::Value* startFrame = entry.find("startFrame");
        const e2d::Value* repeatValue = entry.find("repeat");
        const e2d::Value* fpsValue = entry.find("fps");
        const double fps = fpsValue ? fpsValue->asReal() : 0;
        if (!prefix || !numFrames || !startFrame || !repeatValue || !(fps > 0)) {
            E2D_LOGE(kTag, "%s/%s/%s lacks a key or has no positive fps; skipped", file.c_str(), name.c_str(),
                     animationName.c_str());
            continue;
        }
        e2d::Animation* animation = e2d::Animation::create();
        animation->setDelayPerUnit(float(1.0 / fps));
        const int first = int(startFrame->asInt());
        const int end = first + int(numFrames->asInt());
        int repeat = int(repeatValue->asInt());
        for (int i = first; i < end; ++i) {
            if (repeat > 0 && i == kRepeatEndFrame) {
                --repeat;
                i = kRepeatFirstFrame;
            }
            const std::string frame = frameName(prefix->asString(), i);
            e2d::SpriteFrame* found = findFrame(frame);
            // The assertion is the report; the frame is left out and the rest still plays.
            E2D_ASSERT(found, "Classes/GAMEObject", "Could not find animation frame");
            if (found) animation->addSpriteFrame(found);
        }
        animations[animationName] = animation;
    }
}

void GAMEObject::doAnimation(std::string name) { doAnimationOnSprite(std::move(name), mainSprite_); }

void GAMEObject::doAnimationOnSprite(std::string name, e2d::Sprite* sprite) {
    if (!sprite) return;
    auto cached = sequences_.find(name);
    if (cached == sequences_.end()) {
        auto animation = animations_.find(name);
        if (animation == animations_.end()) {
            E2D_LOGE(kTag, "no animation %s loaded", name.c_str());
            return;
        }
        // The sprite may outlive this object (the enemy's sprite sits in the game layer).
        e2d::WeakRef<GAMEObject> self(this);
        e2d::Action* sequence = e2d::Sequence::create({
            e2d::Animate::create(animation->second.get()),
            e2d::CallBack::create([self] {
                if (GAMEObject* object = self.get()) object->animationCallback();
            }),
        });
        cached = sequences_.emplace(name, sequence).first;
    }
    stopAllRunningAnimationsForSprite(sprite);
    sprite->runAction(cached->second.get());
}

void GAMEObject::stopAllRunningAnimationsForSprite(e2d::Sprite* sprite) {
    if (!sprite) return;
    for (const auto& entry : sequences_) sprite->stopAction(entry.second.get());
}

float GAMEObject::getDurationForAnimation(std::string name) {
    auto animation = animations_.find(name);
    return animation == animations_.end() ? -1.0f : animation->second->getDuration();
}

void GAMEObject::animationCallback() { animationCallbackForSprite(mainSprite_); }

void GAMEObject::animationCallbackForSprite(e2d::Sprite*) { animationDidEnd(); }

const e2d::Vec2& GAMEObject::getPosition() const {
    return mainSprite_ ? mainSprite_->getPosition() : Node::getPosition();
}

void GAMEObject::setPosition(const e2d::Vec2& position) {
    if (mainSprite_) {
        mainSprite_->setPosition(position);
    } else {
        Node::setPosition(position);
    }
}

void GAMEObject::setRotation(float degrees) {
    if (mainSprite_) {
        mainSprite_->setRotation(degrees);
    } else {
        Node::setRotation(degrees);
    }
}

e2d::Rect GAMEObject::getBoundingBox() const {
    return mainSprite_ ? mainSprite_->getBoundingBox() : Node::getBoundingBox();
}

void GAMEObject::pause() {
    if (mainSprite_) {
        mainSprite_->pause();
    } else {
        Node::pause();
    }
}

void GAMEObject::resume() {
    if (mainSprite_) {
        mainSprite_->resume();
    } else {
        Node::resume();
    }
}

void GAMEObject::onExit() {
    Node::onExit();
    // A forgotten sequence still on the sprite would resume on re-entry beside the rebuilt ones.
    stopAllRunningAnimationsForSprite(mainSprite_);
    sequences_.clear();
}
