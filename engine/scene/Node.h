#pragma once
// The scene graph's node: placement (position, anchor, size, scale, rotation, skew), order among
// siblings (z-order, then order of arrival), tag, visibility, children, the stage lifecycle, and
// the hooks into the director's scheduler and action manager. Origin bottom-left, y up; angles in
// degrees, rotation clockwise. The node-to-parent transform is cached and rebuilt only when a
// placement value changed.
//
// Lifecycle: a node added to a running parent receives onEnter (and onEnterTransitionDidFinish
// once the scene's entrance is over); removed, it receives onExitTransitionDidStart and onExit,
// and with clean-up also cleanup (its actions and schedules are dropped). While off stage its
// schedules and actions are paused.
//
// Child lists may change while they are walked (a child removing itself or a sibling during
// onExit or update): walks run over a snapshot, keep every visited node alive until the walk
// ends, and skip children that left meanwhile.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/run/Scheduler.h"
#include "engine/scene/Transform.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Touch;
class RGBAProtocol;

inline constexpr int kNodeTagInvalid = -1;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;
    virtual bool init() { return true; }

    // --- placement -------------------------------------------------------------------------
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    [[nodiscard]] const Point& getPosition() const { return position_; }
    [[nodiscard]] float getPositionX() const { return position_.x; }
    [[nodiscard]] float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }

    // Normalised: (0, 0) bottom-left of the content, (1, 1) top-right.
    virtual void setAnchorPoint(const Point& anchor);
    [[nodiscard]] const Point& getAnchorPoint() const { return anchorPoint_; }
    [[nodiscard]] Point getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    // When ignored, the position places the node's bottom-left corner (scenes and layers);
    // the anchor still centres rotation and scale.
    virtual void ignoreAnchorPointForPosition(bool ignore);
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size);
    [[nodiscard]] virtual const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    // The x scale (the game reads uniform scales through it).
    [[nodiscard]] float getScale() const { return scaleX_; }
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }

    virtual void setRotation(float degrees);  // clockwise
    [[nodiscard]] float getRotation() const { return rotation_; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    [[nodiscard]] float getSkewX() const { return skewX_; }
    [[nodiscard]] float getSkewY() const { return skewY_; }

    // The camera turn of the orbit action: the node and its children seen turned about their
    // vertical axis (angleZ) and horizontal axis (angleX), in degrees, under the 2-D
    // (orthographic) projection, about the centre of the content. 0, 0 is the plain view.
    void setCameraTurn(float angleZ, float angleX);
    [[nodiscard]] float getCameraAngleZ() const { return cameraAngleZ_; }
    [[nodiscard]] float getCameraAngleX() const { return cameraAngleX_; }
    void restoreCamera() { setCameraTurn(0, 0); }

    virtual void setVisible(bool visible) { visible_ = visible; }
    [[nodiscard]] bool isVisible() const { return visible_; }

    // Sets the local z-order; with a parent, re-sorts through the parent.
    virtual void setZOrder(int z);
    [[nodiscard]] int getZOrder() const { return zOrder_; }
    // Tie-breaker among equal z-orders: later arrivals are drawn above.
    [[nodiscard]] std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }
    void setUserData(void* data) { userData_ = data; }
    [[nodiscard]] void* getUserData() const { return userData_; }
    // Retained.
    void setUserObject(Ref* object);
    [[nodiscard]] Ref* getUserObject() const { return userObject_; }

    // --- tree ------------------------------------------------------------------------------
    // The child keeps its own z-order and tag in the one-argument form.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    [[nodiscard]] Node* getChildByTag(int tag) const;
    // In drawing order once sorted (z-order, then arrival).
    [[nodiscard]] const std::vector<Node*>& getChildren() const;
    [[nodiscard]] std::size_t getChildrenCount() const { return children_.size(); }
    [[nodiscard]] Node* getParent() const { return parent_; }
    // Whether `ancestor` is this node or lies above it.
    [[nodiscard]] bool isDescendantOf(const Node* ancestor) const;

    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);
    void sortAllChildren();

    // --- lifecycle -------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Drops actions and schedules, then the children's.
    virtual void cleanup();
    [[nodiscard]] bool isRunning() const { return running_; }

    // --- drawing ---------------------------------------------------------------------------
    // Draws the subtree: children with negative z-order, this node, then the others.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Emits this node's own drawing; `nodeToWorld` is the node's full transform.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}

    // --- transforms and conversions --------------------------------------------------------
    [[nodiscard]] const AffineTransform& nodeToParentTransform() const;
    [[nodiscard]] AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    [[nodiscard]] AffineTransform nodeToWorldTransform() const;
    [[nodiscard]] AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    [[nodiscard]] Point convertToNodeSpace(const Point& worldPoint) const;
    [[nodiscard]] Point convertToWorldSpace(const Point& nodePoint) const;
    // Relative to the anchor point rather than the bottom-left corner.
    [[nodiscard]] Point convertToNodeSpaceAR(const Point& worldPoint) const;
    [[nodiscard]] Point convertToWorldSpaceAR(const Point& nodePoint) const;
    [[nodiscard]] Point convertTouchToNodeSpace(const Touch* touch) const;
    [[nodiscard]] Point convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned bounds).
    [[nodiscard]] Rect boundingBox() const;
    [[nodiscard]] Rect getBoundingBox() const { return boundingBox(); }
    // The content rectangle in world space.
    [[nodiscard]] Rect worldBoundingBox() const;

    // --- actions ---------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] std::size_t numberOfRunningActions() const;

    // --- scheduling ------------------------------------------------------------------------
    // Per-frame update(dt) at priority 0 (lower runs first).
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Every `interval` seconds (0 = every frame), `repeat` more times after the first, after
    // `delay` seconds.
    void schedule(SEL_SCHEDULE selector, float interval = 0, unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    [[nodiscard]] bool isScheduled(SEL_SCHEDULE selector) const;
    // The same with callbacks named by a key.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    [[nodiscard]] static Scheduler* getScheduler();
    [[nodiscard]] static ActionManager* getActionManager();

    // The colour protocol of this node, or null when it has none (cached cast).
    [[nodiscard]] RGBAProtocol* rgba() const;

protected:
    Node();
    // Called after the parent changed (set or cleared); colour nodes pick up cascades here.
    virtual void parentDidChange() {}
    void markTransformDirty() { transformDirty_ = true; }

    // Calls f on each child of a snapshot of the list; see the header comment.
    template <class F>
    void forEachChild(F&& f);

private:
    void insertChild(Node* child, int zOrder);
    // Calls onExit, marking the node so a removal from inside does not exit it twice.
    static void exitNode(Node* node);
    void detachChild(Node* child, bool cleanup);

    Point position_;
    Point anchorPoint_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;  // degrees, clockwise
    float skewX_ = 0, skewY_ = 0;  // degrees
    float cameraAngleZ_ = 0, cameraAngleX_ = 0;  // degrees
    bool visible_ = true;
    int zOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    int tag_ = kNodeTagInvalid;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;  // retained

    Node* parent_ = nullptr;  // not retained
    std::vector<Node*> children_;  // retained
    bool childrenSortDirty_ = false;
    bool running_ = false;
    bool transitionFinished_ = false;
    bool exiting_ = false;  // inside onExit

    mutable AffineTransform transform_;  // node to parent, valid unless dirty
    mutable bool transformDirty_ = true;
    mutable std::int8_t rgbaState_ = -1;  // -1 not looked up, 0 none, 1 has one
    mutable RGBAProtocol* rgba_ = nullptr;
};

// The walk stack shared by every child walk: a snapshot is pushed, walked by index (the vector
// may grow under nested walks), then popped. Retains keep snapshot nodes alive meanwhile.
namespace detail {
std::vector<Node*>& childWalkStack();
}

template <class F>
void Node::forEachChild(F&& f) {
    if (children_.empty()) return;
    auto& stack = detail::childWalkStack();
    const std::size_t base = stack.size();
    for (Node* c : children_) {
        c->retain();
        stack.push_back(c);
    }
    const std::size_t end = stack.size();
    for (std::size_t i = base; i < end; ++i) {
        Node* c = stack[i];
        if (c->parent_ == this) f(c);
    }
    for (std::size_t i = base; i < end; ++i) stack[i]->release();
    stack.resize(base);
}

}  // namespace engine
