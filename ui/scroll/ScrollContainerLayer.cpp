/*
 * Routes ordinary children into a retained container node, while nodes added to the bound become
 * direct children of the layer and stay put when the container moves. Drawing runs between
 * beforeDraw and afterDraw, so both kinds of children share one clip. initContainer has to run
 * before children are added, because without a container they land on the layer itself.
 */
#include "ui/scroll/ScrollContainerLayer.h"

#include "engine/run/Director.h"
#include "engine/run/TouchDispatcher.h"

namespace vantorel {

engine::Size atLeastOnePoint(const engine::Size& s) {
    return {s.width > 0 ? s.width : 1, s.height > 0 ? s.height : 1};
}

ScrollContainerLayer::~ScrollContainerLayer() {
    // Balances the retain in initContainer; the pointer is still null if the layer's own init
    // failed.
    if (container_) container_->release();
}

bool ScrollContainerLayer::initContainer(const engine::Size& viewSize, const engine::Size& containerSize) {
    if (!engine::Layer::init()) return false;
    setViewSize(viewSize);
    container_ = engine::Node::create();
    container_->retain();
    container_->setPosition(0, 0);
    container_->setContentSize(containerSize);
    engine::Layer::addChild(container_, 0, container_->getTag());
    setTouchEnabled(true);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kScrollTouchPriority);
    setAnchorPoint({0, 0});
    ignoreAnchorPointForPosition(false);
    return true;
}

void ScrollContainerLayer::setViewSize(const engine::Size& size) {
    viewSize_ = atLeastOnePoint(size);
    // Qualified on purpose: a subclass may override setContentSize to size the container, as
    // VnScrollLayer does, whereas the view must size the layer itself.
    engine::Layer::setContentSize(viewSize_);
}

bool ScrollContainerLayer::acceptsTouchAt(const engine::Point& local) const {
    // Without clipping every point is accepted, even one outside the view.
    return !clipToBounds_ || engine::Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local);
}

void ScrollContainerLayer::addChild(engine::Node* child) {
    if (child) addChild(child, child->getZOrder(), child->getTag());
}

void ScrollContainerLayer::addChild(engine::Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->getTag());
}

void ScrollContainerLayer::addChild(engine::Node* child, int zOrder, int tag) {
    if (!child) return;
    // The container itself has to go to the layer, since passing it on would make it its own
    // child.
    if (child == container_ || !container_) engine::Layer::addChild(child, zOrder, tag);
    else container_->addChild(child, zOrder, tag);
}

void ScrollContainerLayer::addChildToBound(engine::Node* node) {
    if (node) addChildToBound(node, node->getZOrder(), node->getTag());
}

void ScrollContainerLayer::addChildToBound(engine::Node* node, int zOrder) {
    if (node) addChildToBound(node, zOrder, node->getTag());
}

void ScrollContainerLayer::addChildToBound(engine::Node* node, int zOrder, int tag) {
    if (node) engine::Layer::addChild(node, zOrder, tag);
}

bool ScrollContainerLayer::beforeDraw(engine::Renderer& renderer) {
    return clip_.begin(renderer, this, viewSize_, clipToBounds_);
}

void ScrollContainerLayer::afterDraw(engine::Renderer& renderer) { clip_.end(renderer); }

void ScrollContainerLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (beforeDraw(renderer)) engine::Layer::visit(renderer, parentToWorld);
    // Runs even when beforeDraw returned false: the clip was pushed in that case too and must be
    // popped to keep the stack balanced.
    afterDraw(renderer);
}

void ScrollContainerLayer::setSwallowTouch(bool swallow) {
    if (swallowTouch_ == swallow) return;
    swallowTouch_ = swallow;
    setSwallowsTouches(swallow);  // re-registers while registered
}

void ScrollContainerLayer::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                               swallowTouch_);
}

}  // namespace vantorel
