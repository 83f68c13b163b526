#include "e2d/core/Node.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "e2d/base/Log.h"
#include "e2d/core/Action.h"
#include "e2d/core/FrameLoop.h"

namespace e2d {

Node::Node() = default;

Node::~Node() {
    for (auto& a : actions_) {
        if (a) a->stop();
    }
    FrameLoop::getInstance().getInput().removeListenersForNode(this);
    for (auto& c : children_) c->parent_ = nullptr;
}

Node* Node::create() {
    auto* n = new Node();
    return autoreleaseIf(n, n->init());
}

// --- Tree ------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) insertChild(child, child->z_, child->tag_);
}
void Node::addChild(Node* child, int localZOrder) {
    if (child) insertChild(child, localZOrder, child->tag_);
}
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) insertChild(child, localZOrder, tag);
}

void Node::insertChild(Node* child, int z, int tag) {
    if (child->parent_) {
        E2D_LOGE("node", "addChild: the %s already has a parent; not added twice", child->getTypeName());
        return;
    }
    if (child == this) return;
    child->setParent(this);
    child->z_ = z;
    child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    // The newest child sorts last among equal z: one that lands in order needs no sort.
    if (!children_.empty() && children_.back()->z_ > z) childrenDirty_ = true;
    children_.emplace_back(child);
    if (running_) child->onEnter();
}

void Node::setLocalZOrder(int z) {
    if (z_ == z) return;
    z_ = z;
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::detachChild(std::size_t index, bool cleanup) {
    RefPtr<Node> child = children_[index];  // keep it alive through its exit
    children_.erase(children_.begin() + std::ptrdiff_t(index));
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i] == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<RefPtr<Node>> leaving;
    leaving.swap(children_);
    for (auto& child : leaving) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_) {
        if (c->tag_ == tag) return c.get();
    }
    return nullptr;
}

void Node::setParent(Node* parent) {
    const unsigned carried = busyBelow_ + (busy_ ? 1 : 0);
    for (Node* p = parent_; p; p = p->parent_) p->busyBelow_ -= carried;
    parent_ = parent;
    for (Node* p = parent_; p; p = p->parent_) p->busyBelow_ += carried;
}

void Node::noteBusy() {
    const bool busy = hasTimersOrActions();
    if (busy == busy_) return;
    busy_ = busy;
    for (Node* p = parent_; p; p = p->parent_) {
        if (busy)
            ++p->busyBelow_;
        else
            --p->busyBelow_;
    }
}

void Node::sortChildren() {
    if (!childrenDirty_) return;
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& l, const RefPtr<Node>& r) {
        return l->z_ != r->z_ ? l->z_ < r->z_ : l->arrival_ < r->arrival_;
    });
    childrenDirty_ = false;
}

// --- Geometry --------------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    toParentDirty_ = true;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    toParentDirty_ = true;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    toParentDirty_ = true;
}
void Node::setScaleX(float s) {
    scaleX_ = s;
    toParentDirty_ = true;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
    toParentDirty_ = true;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    toParentDirty_ = true;
}

const Affine& Node::getNodeToParentTransform() const {
    if (toParentDirty_) {
        toParent_ = computeNodeToParentTransform();
        toParentDirty_ = false;
    }
    return toParent_;
}

Affine Node::computeNodeToParentTransform() const {
    float cosR = 1, sinR = 0;
    if (rotation_ != 0) {
        float radians = rotation_ * 3.14159265358979f / 180.0f;
        cosR = std::cos(radians);
        sinR = std::sin(radians);
    }
    // Clockwise rotation, as screens count angles.
    Affine m{cosR * scaleX_, -sinR * scaleX_, sinR * scaleY_, cosR * scaleY_, 0, 0};
    Vec2 anchorPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // The node's own position: subclasses may override getPosition to speak for a child.
    m.tx = position_.x - (m.a * anchorPoints.x + m.c * anchorPoints.y);
    m.ty = position_.y - (m.b * anchorPoints.x + m.d * anchorPoints.y);
    return m;
}

Affine Node::getNodeToWorldTransform() const {
    Affine m = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) m = p->getNodeToParentTransform() * m;
    return m;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getNodeToWorldTransform().inverted().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(Vec2(), contentSize_));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect(Rect(Vec2(), contentSize_));
}

bool Node::isShown() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// --- Actions ---------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) {
        actions_.emplace_back(action);
        noteBusy();
    }
    action->startWithTarget(this);
    return action;
}

void Node::reserveActions(std::size_t count) { actions_.reserve(count); }

void Node::stopAction(Action* action) {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) return;
    RefPtr<Action> keep = *it;
    if (updatingActions_) {
        it->reset();
        actionsDirty_ = true;
    } else {
        actions_.erase(it);
        noteBusy();
    }
    keep->stop();
}

void Node::stopAllActions() {
    // Emptied in place, so the list keeps its storage for the actions that come next (an animation
    // restarted every few frames). Actions that a stop starts stay.
    const std::size_t count = actions_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RefPtr<Action> action = std::move(actions_[i]);
        if (action) action->stop();
    }
    if (updatingActions_) {
        actionsDirty_ = true;
    } else {
        actions_.erase(std::remove(actions_.begin(), actions_.end(), RefPtr<Action>()), actions_.end());
        noteBusy();
    }
}

void Node::stopActionByTag(int tag) {
    if (Action* a = getActionByTag(tag)) stopAction(a);
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& a : actions_) {
        if (a && a->getTag() == tag) return a.get();
    }
    return nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    return std::size_t(
        std::count_if(actions_.begin(), actions_.end(), [](const RefPtr<Action>& a) { return bool(a); }));
}

void Node::updateActions(float dt) {
    updatingActions_ = true;
    const std::size_t count = actions_.size();  // actions started during this step begin next frame
    for (std::size_t i = 0; i < count; ++i) {
        RefPtr<Action> action = actions_[i];
        if (!action) continue;
        unsigned generation = action->getGeneration();
        action->step(dt);
        // A call-back inside the step may have stopped or restarted this very action.
        if (action->getGeneration() != generation || !actions_[i]) continue;
        if (action->isDone()) {
            actions_[i].reset();
            actionsDirty_ = true;
            action->stop();
        }
    }
    updatingActions_ = false;
    if (actionsDirty_) compactActions();
}

void Node::compactActions() {
    actions_.erase(std::remove(actions_.begin(), actions_.end(), RefPtr<Action>()), actions_.end());
    actionsDirty_ = false;
    noteBusy();
}

// --- Scheduling ------------------------------------------------------------------------------------

void Node::schedule(ScheduleCallback callback, float interval, const std::string& key) {
    addTimer(std::move(callback), interval, key, false);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    addTimer(std::move(callback), delay, key, true);
}

void Node::addTimer(ScheduleCallback callback, float interval, const std::string& key, bool once) {
    unschedule(key);
    // A spent timer of this node is used again: a timer set on each touch then allocates nothing.
    std::unique_ptr<Timer> timer;
    if (spareTimers_.empty()) {
        timer = std::make_unique<Timer>();
    } else {
        timer = std::move(spareTimers_.back());
        spareTimers_.pop_back();
    }
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->elapsed = 0;
    timer->once = once;
    timer->dead = false;
    timers_.push_back(std::move(timer));
    noteBusy();
}

void Node::unschedule(const std::string& key) {
    for (auto& t : timers_) {
        if (!t->dead && t->key == key) {
            t->dead = true;
            timersDirty_ = true;
        }
    }
    if (!updatingTimers_ && timersDirty_) compactTimers();
}

void Node::unscheduleAllCallbacks() {
    for (auto& t : timers_) t->dead = true;
    timersDirty_ = !timers_.empty();
    if (!updatingTimers_ && timersDirty_) compactTimers();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->dead && t->key == key; });
}

void Node::updateTimers(float dt) {
    updatingTimers_ = true;
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer* t = timers_[i].get();  // timers live on the heap, so the call-back may add more safely
        if (t->dead) continue;
        t->elapsed += dt;
        if (t->elapsed < t->interval) continue;
        float elapsed = t->elapsed;
        t->elapsed = 0;
        if (t->once) {
            t->dead = true;
            timersDirty_ = true;
        }
        t->callback(elapsed);
        if (paused_ || !running_) break;  // the call-back paused or removed this node
    }
    updatingTimers_ = false;
    if (timersDirty_) compactTimers();
}

void Node::compactTimers() {
    std::size_t kept = 0;
    for (auto& timer : timers_) {
        if (timer->dead) {
            timer->callback = nullptr;  // what it captured goes now, not when the timer is used again
            spareTimers_.push_back(std::move(timer));
        } else {
            timers_[kept++].swap(timer);
        }
    }
    timers_.resize(kept);
    timersDirty_ = false;
    noteBusy();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    FrameLoop::getInstance().getInput().removeListenersForNode(this);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> child = children_[i];
        child->cleanup();
    }
}

// --- Running scene ---------------------------------------------------------------------------------

void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

void Node::onEnter() {
    running_ = true;
    std::vector<RefPtr<Node>> children = children_;  // a child's onEnter may change the list
    for (auto& c : children) {
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> children = children_;
    for (auto& c : children) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    running_ = false;
    std::vector<RefPtr<Node>> children = children_;
    for (auto& c : children) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
}

// --- Drawing ---------------------------------------------------------------------------------------

void Node::visit(DrawList& list, const Affine& parentToWorld, uint8_t parentOpacity, Color3B parentColor) {
    if (!visible_) return;
    sortChildren();
    const Affine toWorld = parentToWorld * getNodeToParentTransform();
    const auto opacity = uint8_t(unsigned(parentOpacity) * opacity_ / 255);
    const Color3B color{uint8_t(unsigned(parentColor.r) * color_.r / 255),
                        uint8_t(unsigned(parentColor.g) * color_.g / 255),
                        uint8_t(unsigned(parentColor.b) * color_.b / 255)};
    std::size_t i = 0;
    // Children below zero draw under the node, the rest above it.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        children_[i]->visit(list, toWorld, opacity, color);
    draw(list, toWorld, Color4B{color.r, color.g, color.b, opacity});
    for (; i < children_.size(); ++i) children_[i]->visit(list, toWorld, opacity, color);
}

void Node::draw(DrawList&, const Affine&, Color4B) {}

}  // namespace e2d
