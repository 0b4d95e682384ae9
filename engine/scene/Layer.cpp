/*
 * Connects a node's input settings to the director's touch and keypad dispatchers, and adds a
 * layer that fills itself with a colour. Settings changed off stage are only stored; onEnter
 * applies them and onExit withdraws the registrations. touchRegistered_ records whether the layer
 * is registered with the touch dispatcher, apart from touchEnabled_, which records what was asked
 * for. Both registering and leaving go through registerTouch and unregisterTouch to keep that flag
 * right.
 */
#include "engine/scene/Layer.h"

#include "engine/run/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    return autoreleased(l);
}

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::registerTouch() {
    // A virtual call, so a subclass's own way of registering is used here and on each later
    // re-registration.
    registerWithTouchDispatcher();
    touchRegistered_ = true;
}

void Layer::unregisterTouch() {
    // Makes a second call harmless, so onExit can call this without checking whether touches were
    // enabled.
    if (!touchRegistered_) return;
    touchRegistered_ = false;
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Off stage the flag is enough, since onEnter reads it.
    if (!isRunning()) return;
    if (enabled) registerTouch();
    else unregisterTouch();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (touchRegistered_) Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    // Swallowing is passed to the dispatcher only on registration, so a registered layer has to
    // leave and register again.
    if (touchRegistered_) {
        unregisterTouch();
        registerTouch();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    KeypadDispatcher* keypad = Director::getInstance()->getKeypadDispatcher();
    if (enabled) keypad->addDelegate(this);
    else keypad->removeDelegate(this);
}

void Layer::onEnter() {
    // Must come before NodeRGBA::onEnter, so that the layer is registered ahead of its children.
    if (touchEnabled_) registerTouch();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
    NodeRGBA::onEnter();
}

void Layer::onExit() {
    unregisterTouch();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
    NodeRGBA::onExit();
}

// Alpha 0 makes the default layer fully transparent.
LayerColor* LayerColor::create() { return create({0, 0, 0, 0}); }

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    return autoreleased(l);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    Layer::init();
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // Replaces the window size that Layer::init has just set, so the order matters.
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
    const Size& s = getContentSize();
    if (s.width <= 0 || s.height <= 0) return;
    QuadCommand q;
    // Corners go row by row, not around the outline: (0,0), (w,0), (0,h), (w,h). Each is
    // transformed on its own, so rotation and skew carry over to the quad.
    q.corners[0] = world.apply({0, 0});
    q.corners[1] = world.apply({s.width, 0});
    q.corners[2] = world.apply({0, s.height});
    q.corners[3] = world.apply({s.width, s.height});
    q.color = getDisplayedColor();
    q.opacity = getDisplayedOpacity();
    q.blend = blend_;
    q.shader = ShaderKind::Color;
    renderer.drawQuad(q);
}

}  // namespace engine
