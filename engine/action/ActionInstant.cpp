/*
 * Applies a change to the target node, or calls back into the game, in a single update. The
 * inherited step calls update(1), and Sequence and Spawn call update(1) themselves, so the
 * progress value is ignored. Node changes are skipped while target_ is null. The callback actions
 * retain their selector target, and CallFuncO its object as well, from creation to destruction, so
 * stopping and restarting leaves them usable.
 */
#include "engine/action/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
void retainIf(Ref* r) {
    if (r) r->retain();
}
void releaseIf(Ref* r) {
    if (r) r->release();
}
}  // namespace

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
void ToggleVisibility::update(float) {
    // Reads the state when it fires, so running it twice restores the first visibility.
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Point& position) {
    auto* a = new Place();
    a->position_ = position;
    return autoreleased(a);
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    return autoreleased(a);
}
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = new CallFunc();
    a->function_ = std::move(function);
    return autoreleased(a);
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    auto* a = new CallFunc();
    retainIf(target);
    a->selectorTarget_ = target;
    a->selector_ = selector;
    return autoreleased(a);
}

CallFunc::~CallFunc() { releaseIf(selectorTarget_); }

void CallFunc::update(float) {
    // A complete target and selector pair wins over the function; with neither, the step does
    // nothing.
    if (selectorTarget_ && selector_) (selectorTarget_->*selector_)();
    else if (function_) function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* a = new CallFuncN();
    a->function_ = std::move(function);
    return autoreleased(a);
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    auto* a = new CallFuncN();
    retainIf(target);
    a->selectorTarget_ = target;
    a->selector_ = selector;
    return autoreleased(a);
}

CallFuncN::~CallFuncN() { releaseIf(selectorTarget_); }

void CallFuncN::update(float) {
    Node* node = target_;
    if (selectorTarget_ && selector_) (selectorTarget_->*selector_)(node);
    else if (function_) function_(node);
}

// Target and object are retained separately, so one Ref passed as both is retained twice and
// released twice.
CallFuncO* CallFuncO::create(Ref* target, SEL_CallFuncO selector, Ref* object) {
    auto* a = new CallFuncO();
    retainIf(target);
    retainIf(object);
    a->selectorTarget_ = target;
    a->selector_ = selector;
    a->object_ = object;
    return autoreleased(a);
}

CallFuncO::~CallFuncO() {
    releaseIf(selectorTarget_);
    releaseIf(object_);
}

void CallFuncO::update(float) {
    // The object is handed over as it is, null included; a missing target or selector makes this a
    // no-op.
    if (selectorTarget_ && selector_) (selectorTarget_->*selector_)(object_);
}

}  // namespace engine
