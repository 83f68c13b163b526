#pragma once
// The scene-graph node: a transform, children ordered by z then insertion, timed actions and
// scheduled call-backs that run only while the node is in the running scene and not paused.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2d/base/Math.h"
#include "e2d/core/DrawList.h"
#include "e2d/core/Ref.h"

namespace e2d {

class Action;

/// Receives the seconds elapsed since its previous call (or since it was scheduled).
using ScheduleCallback = std::function<void(float elapsed)>;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init() { return true; }

    // --- Tree ---------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    /// `cleanup` stops the child's actions and schedules, and those of its descendants.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    /// In draw order once the frame has sorted them; insertion order before.
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }

    // --- Geometry -----------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    virtual const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    void setPositionX(float x) { setPosition(Vec2(x, getPosition().y)); }
    void setPositionY(float y) { setPosition(Vec2(getPosition().x, y)); }
    /// Anchor in fractions of the content size: (0, 0) bottom-left, (0.5, 0.5) centre.
    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    void setScaleX(float s);
    void setScaleY(float s);
    /// The x scale; with unequal scales use getScaleX and getScaleY.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Clockwise, in degrees.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    /// The content rectangle in the parent's space, scale, rotation and anchor applied.
    virtual Rect getBoundingBox() const;
    /// Maps this node's space to its parent's; worked out again only after a change of geometry, as
    /// most nodes stand still from frame to frame.
    const Affine& getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The bounding box in design points of the screen.
    Rect getWorldBoundingBox() const;

    // --- Appearance ---------------------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    /// Visible itself and through all its ancestors.
    bool isShown() const;
    /// 0..255; multiplies down the tree.
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    /// Tint; multiplies down the tree.
    void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    // --- Identity -----------------------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name);
    const std::string& getName() const;
    /// Short type name for dumps and logs ("Node", "Sprite", ...).
    virtual const char* getTypeName() const { return "Node"; }

    // --- Actions ------------------------------------------------------------------------------
    /// Starts `action` on this node; running an action that already runs here restarts it.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    /// Room for `count` actions at once, so that starting them later allocates nothing.
    void reserveActions(std::size_t count);

    // --- Scheduling ---------------------------------------------------------------------------
    /// Calls `callback` every `interval` seconds (every frame for 0) under `key`, replacing a schedule
    /// of the same key. Each call gets the time since the previous one, so a 1/35 s schedule under
    /// 1/60 s frames fires every second frame with 1/30 s.
    void schedule(ScheduleCallback callback, float interval, const std::string& key);
    /// Calls `callback` once, `delay` seconds from now.
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    /// Stops actions and schedules: what removal with clean-up does.
    virtual void cleanup();

    // --- Life in the running scene -------------------------------------------------------------
    /// Pauses actions and schedules of this node (not of its children).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }
    /// Called when the node (or an ancestor) joins the running scene.
    virtual void onEnter();
    /// Called when a scene transition into this node's scene has finished.
    virtual void onEnterTransitionDidFinish();
    /// Called when the node leaves the running scene.
    virtual void onExit();
    bool isRunning() const { return running_; }
    /// Called on every node of the running scenes and the overlay, parents first, when the visible
    /// area has changed (a window resize): screens lay themselves out again here.
    virtual void onVisibleAreaChanged() {}

    // --- Drawing ------------------------------------------------------------------------------
    /// Adds this node's own quads; `toWorld` maps its space to design points. Node kinds that show
    /// something override it.
    virtual void draw(DrawList& list, const Affine& toWorld, Color4B displayed);
    /// Puts children in draw order: by z, stable.
    void sortChildren();

protected:
    Node();
    ~Node() override;

private:
    // The frame loop alone steps and draws the tree.
    friend class FrameLoop;
    /// Sorts children by z (stable), then adds this subtree's quads to `list`.
    void visit(DrawList& list, const Affine& parentToWorld, uint8_t parentOpacity, Color3B parentColor);
    /// Kept by noteBusy after every change of the timers or actions, so the frame loop's walk reads
    /// nothing outside the node.
    bool hasTimersOrActions() const { return busy_; }
    /// Whether a node of this subtree below this one has timers or actions: the frame loop skips
    /// subtrees that have none.
    bool hasBusyDescendants() const { return busyBelow_ != 0; }
    /// Works out whether the node has timers or actions, and counts a change in its ancestors.
    void noteBusy();
    /// Moves this node's busy count from the old parent's line of ancestors to the new one's.
    void setParent(Node* parent);
    void updateTimers(float dt);
    void updateActions(float dt);

    // What few nodes use (a name, timers, actions), kept apart so that the many plain sprites stay small.
    struct Extras;
    /// Made on first use and kept for the node's life: a spent timer is used again from there.
    Extras& extras();

    Affine computeNodeToParentTransform() const;
    void insertChild(Node* child, int z, int tag);
    void detachChild(std::size_t index, bool cleanup);
    void addTimer(ScheduleCallback callback, float interval, const std::string& key, bool once);
    void compactTimers();
    void compactActions();

    // Read by drawing from every node each frame: first and together, in as few cache lines as hold them.
    std::vector<RefPtr<Node>> children_;
    mutable Affine toParent_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    int z_ = 0;
    Color3B color_;
    uint8_t opacity_ = 255;
    mutable bool toParentDirty_ = true;
    bool childrenDirty_ = false;
    bool visible_ = true;

    bool running_ = false;
    bool paused_ = false;
    bool busy_ = false;       // has timers or actions, as counted in the ancestors
    unsigned busyBelow_ = 0;  // descendants that have timers or actions
    Node* parent_ = nullptr;
    unsigned arrival_ = 0;  // insertion order, breaks z ties
    unsigned nextArrival_ = 0;
    int tag_ = kInvalidTag;
    std::unique_ptr<Extras> extras_;
};

}  // namespace e2d
