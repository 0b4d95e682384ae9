/*
 * Builds the scene tree: a parent holds one reference on each child, and a child points back
 * without owning. Adding and removing drive the lifecycle: nodes joining a running parent get
 * onEnter, running nodes that leave get onExit, and cleanup drops actions and scheduled calls for
 * good. Callbacks may change the tree while it is being changed, so the removal code rechecks the
 * parent after them. Setters only mark the transform dirty; it is rebuilt on the next read and
 * combined with the parents' for drawing and coordinate conversion. Sorting children is deferred
 * in the same way.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/run/Director.h"
#include "engine/run/TouchDispatcher.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

namespace {
// One counter for all nodes; each insert or reorder takes a fresh number, so no two siblings tie
// in the sort.
std::uint64_t gNextArrival = 1;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

namespace detail {
std::vector<Node*>& childWalkStack() {
    static std::vector<Node*> stack;
    return stack;
}
}  // namespace detail

// Maps the four corners and takes their bounds, as a turned rectangle may no longer be
// axis-aligned: 10 by 20 turned by 90 degrees gives 20 by 10.
Rect AffineTransform::applyToRect(const Rect& r) const {
    const Point p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                        apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    return boundsOfPoints(p, 4);
}

Node::Node() = default;

Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    return autoreleased(node);
}

// A child may outlive its parent through other references, so its back pointer is cleared before
// the release.
Node::~Node() {
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
    if (userObject_) userObject_->release();
}

// --- placement ---------------------------------------------------------------------------------

void Node::setPosition(const Point& position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Point& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    transformDirty_ = true;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    transformDirty_ = true;
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    transformDirty_ = true;
}

void Node::setCameraTurn(float angleZ, float angleX) {
    cameraAngleZ_ = angleZ;
    cameraAngleX_ = angleX;
    transformDirty_ = true;
}

void Node::setZOrder(int z) {
    if (parent_) parent_->reorderChild(this, z);
    else zOrder_ = z;
}

void Node::setUserObject(Ref* object) {
    // Retain before release, so that setting the same object again cannot destroy it.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

RGBAProtocol* Node::rgba() const {
    // The cast is done once and its result, null included, is kept; a negative state means not
    // asked yet. Calling this from a constructor could fix a wrong answer, since a dynamic_cast
    // there does not see derived classes.
    if (rgbaState_ < 0) {
        rgba_ = dynamic_cast<RGBAProtocol*>(const_cast<Node*>(this));
        rgbaState_ = rgba_ ? 1 : 0;
    }
    return rgba_;
}

// --- tree --------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->tag_);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    if (child->parent_) {
        logf(LogLevel::Error, "addChild: the child already has a parent (tag %d)", tag);
        return;
    }
    // isDescendantOf counts the node itself, so this also refuses adding a node to itself. A cycle
    // would make the walks up the parents endless.
    if (isDescendantOf(child)) {
        logf(LogLevel::Error, "addChild: a node cannot be its own descendant (tag %d)", tag);
        return;
    }
    child->tag_ = tag;
    insertChild(child, zOrder);
    child->parent_ = this;
    child->parentDidChange();
    // When this node has yet to finish its entering transition, its own onEnterTransitionDidFinish
    // passes the call on to the child later.
    if (running_) {
        child->onEnter();
        // The child may have been removed again by its own onEnter.
        if (transitionFinished_ && child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->retain();
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = gNextArrival++;
    // The newcomer has the highest arrival number, so appending keeps the order unless the last
    // child has a greater z. After z 0 and 5, adding 5 needs no sort, adding 3 does.
    if (!children_.empty() && !childrenSortDirty_) {
        const Node* last = children_.back();
        if (last->zOrder_ > zOrder) childrenSortDirty_ = true;
    }
    children_.push_back(child);
}

Node* Node::getChildByTag(int tag) const {
    if (tag == kNodeTagInvalid) return nullptr;
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

// Sorts first, so the order is the drawing order. The reference is to the live list: adding or
// removing children while iterating can invalidate the iterators, so copy it for that.
const std::vector<Node*>& Node::getChildren() const {
    const_cast<Node*>(this)->sortAllChildren();
    return children_;
}

bool Node::isDescendantOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

// An onExit override can remove the node before calling the base, while running_ is still true;
// the flag stops detachChild from calling onExit again without end.
void Node::exitNode(Node* node) {
    node->exiting_ = true;
    node->onExit();
    node->exiting_ = false;
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its own exit callbacks, which may remove further nodes.
    child->retain();
    // A node on stage always hears that it leaves, unless it is removing itself from inside
    // its own onExit.
    if (child->running_ && !child->exiting_) {
        child->onExitTransitionDidStart();
        if (child->parent_ == this) exitNode(child);
    }
    if (cleanup) child->cleanup();
    // An exit callback may have moved it already.
    if (child->parent_ == this) {
        child->parent_ = nullptr;
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it != children_.end()) {
            children_.erase(it);
            child->release();
        }
        child->parentDidChange();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    if (children_.empty()) return;
    // Exit callbacks first, then one pass over the list (erasing one by one is quadratic).
    std::vector<Node*> snapshot = children_;
    // The callbacks may remove siblings, and these references keep the snapshot's pointers
    // readable.
    for (Node* c : snapshot) c->retain();
    for (Node* c : snapshot) {
        if (c->parent_ != this) continue;
        if (c->running_ && !c->exiting_) {
            c->onExitTransitionDidStart();
            if (c->parent_ == this) exitNode(c);
        }
        if (cleanup && c->parent_ == this) c->cleanup();
    }
    // Children added by those callbacks stay; every earlier one still here goes.
    std::vector<Node*> detached;
    // If A's exit callback removes B and adds D, the snapshot A, B, C yields A and C here, and
    // children_ is left with D.
    for (Node* c : snapshot) {
        if (c->parent_ != this) continue;
        c->parent_ = nullptr;
        detached.push_back(c);
    }
    // Erasing does not release; the loop below does that once the list is consistent, so
    // parentDidChange sees the finished removal.
    std::erase_if(children_, [this](const Node* c) { return c->parent_ != this; });
    for (Node* c : detached) {
        c->parentDidChange();
        c->release();
    }
    for (Node* c : snapshot) c->release();
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    // The new arrival number moves the child behind siblings of equal z, even when z stays the
    // same: A, B, C at z 0 become B, C, A after reordering A.
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = gNextArrival++;
    childrenSortDirty_ = true;
}

void Node::sortAllChildren() {
    if (!childrenSortDirty_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenSortDirty_ = false;
}

// --- lifecycle ---------------------------------------------------------------------------------

void Node::onEnter() {
    transitionFinished_ = false;
    running_ = true;
    resumeSchedulerAndActions();
    forEachChild([](Node* c) { c->onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    forEachChild([](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChild([](Node* c) { c->onExitTransitionDidStart(); });
}

void Node::onExit() {
    // Pauses only; a node removed without cleanup picks up its actions and scheduled calls when it
    // enters again.
    pauseSchedulerAndActions();
    running_ = false;
    transitionFinished_ = false;
    forEachChild([](Node* c) { exitNode(c); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChild([](Node* c) { c->cleanup(); });
}

// --- drawing -----------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    const AffineTransform world = parentToWorld.after(nodeToParentTransform());
    sortAllChildren();
    bool drewSelf = false;
    forEachChild([&](Node* c) {
        // The sorted list puts negative z first: with children at -1, 0 and 2 the order is -1,
        // this node, 0, 2. With no child at 0 or above, the node draws after the loop.
        if (!drewSelf && c->zOrder_ >= 0) {
            draw(renderer, world);
            drewSelf = true;
        }
        c->visit(renderer, world);
    });
    if (!drewSelf) draw(renderer, world);
}

// --- transforms --------------------------------------------------------------------------------

const AffineTransform& Node::nodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    const Point anchor = getAnchorPointInPoints();
    Point origin = position_;
    // Adding the anchor offsets the later shift by it, so an unturned, unscaled node has its lower
    // left corner at the position. With anchor (50, 20) and position (10, 10), the origin is (60,
    // 30) and the corner lands at (10, 10).
    if (ignoreAnchor_) origin = origin + anchor;

    // Each after() applies its argument before what is already there, so a point goes through
    // these steps from the bottom up: camera turn, anchor shift, skew, scale, rotation,
    // translation.
    AffineTransform t = AffineTransform::translation(origin.x, origin.y);
    if (rotation_ != 0) {
        float r = rotation_ * kDegToRad;
        float c = std::cos(r), s = std::sin(r);
        t = t.after({c, -s, s, c, 0, 0});  // clockwise with y up
    }
    if (scaleX_ != 1 || scaleY_ != 1) t = t.after(AffineTransform::scaling(scaleX_, scaleY_));
    if (skewX_ != 0 || skewY_ != 0)
        t = t.after({1, std::tan(skewY_ * kDegToRad), std::tan(skewX_ * kDegToRad), 1, 0, 0});
    if (anchor.x != 0 || anchor.y != 0) t = t.after(AffineTransform::translation(-anchor.x, -anchor.y));
    if (cameraAngleZ_ != 0 || cameraAngleX_ != 0) {
        // Orthographic view of the content turned about its centre: widths shrink by cos.
        float cx = contentSize_.width / 2, cy = contentSize_.height / 2;
        float fx = std::cos(cameraAngleZ_ * kDegToRad), fy = std::cos(cameraAngleX_ * kDegToRad);
        // The offset keeps the centre in place: width 100 at 60 degrees gives fx 0.5 and an offset
        // of 50 - 25 = 25, so the content spans 25 to 75.
        t = t.after({fx, 0, 0, fy, cx - fx * cx, cy - fy * cy});
    }
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each parent's transform is applied after the one built so far. Only the single steps are
    // cached, so the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().after(t);
    return t;
}

Point Node::convertToNodeSpace(const Point& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

// Bounds of the node's own content size in the parent's space; children reaching outside are not
// counted.
Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- actions and scheduling --------------------------------------------------------------------

Scheduler* Node::getScheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() { return Director::getInstance()->getActionManager(); }

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Off stage the action is added paused, and onEnter resumes it.
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }
std::size_t Node::numberOfRunningActions() const { return getActionManager()->numberOfRunningActionsInTarget(this); }

void Node::scheduleUpdateWithPriority(int priority) {
    getScheduler()->scheduleUpdateForTarget(this, priority, !running_);
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    getScheduler()->schedule(selector, this, interval, repeat, delay, !running_);
}

// A repeat of 0 means no calls beyond the first.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0, 0, delay); }

void Node::unschedule(SEL_SCHEDULE selector) { getScheduler()->unschedule(selector, this); }

bool Node::isScheduled(SEL_SCHEDULE selector) const { return getScheduler()->isScheduled(selector, this); }

// The key identifies the callback for unschedule and isScheduled, as std::function objects cannot
// be compared with each other.
void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    getScheduler()->schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

void Node::unscheduleAllSelectors() { getScheduler()->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

}  // namespace engine
