/*
 * Creates the toggle from its faces, keeps the list of long-press faces and advances the toggle on
 * activation. Both variadic and array creation go through the initializer-list overload, which
 * sets the target and cascading. The long-press list holds indexes and not items, so it depends on
 * the order in which the faces were added.
 */
#include "ui/menu/CCLongTouchItemToggle.h"

#include <algorithm>
#include <cstdarg>

#include "engine/core/Array.h"

CCLongTouchItemToggle* CCLongTouchItemToggle::createWithTarget(engine::Ref* target, engine::SEL_MenuHandler selector,
                                                               std::initializer_list<engine::MenuItem*> faces) {
    auto* item = new CCLongTouchItemToggle();
    item->initWithTarget(target, selector);
    item->setCascadeColorEnabled(true);
    item->setCascadeOpacityEnabled(true);
    for (engine::MenuItem* face : faces) item->addSubItem(face);
    item->setSelectedIndex(0);
    return engine::autoreleased(item);
}

CCLongTouchItemToggle* CCLongTouchItemToggle::createWithTarget(engine::Ref* target, engine::SEL_MenuHandler selector,
                                                               const engine::Array* faces) {
    CCLongTouchItemToggle* item = createWithTarget(target, selector, {});
    for (engine::MenuItem* face : engine::typedItems<engine::MenuItem>(faces)) item->addSubItem(face);
    // The overload above ran with no faces, so the first face is chosen again now that they exist.
    item->setSelectedIndex(0);
    return item;
}

CCLongTouchItemToggle* CCLongTouchItemToggle::create(engine::MenuItem* face) {
    return createWithTarget(nullptr, nullptr, {face});
}

CCLongTouchItemToggle* CCLongTouchItemToggle::create() { return createWithTarget(nullptr, nullptr, {}); }

void CCLongTouchItemToggle::setTouchBeginIndex(int count, ...) {
    va_list args;
    va_start(args, count);
    // Each argument is read as an int, so the caller must pass at least `count` of them, all ints.
    for (int i = 0; i < count; ++i) touchBeginIndexes_.push_back(va_arg(args, int));
    va_end(args);
}

void CCLongTouchItemToggle::setTouchBeginIndexes(std::initializer_list<int> indexes) {
    touchBeginIndexes_.insert(touchBeginIndexes_.end(), indexes.begin(), indexes.end());
}

bool CCLongTouchItemToggle::isItemTouchBegin(int index) const {
    return std::find(touchBeginIndexes_.begin(), touchBeginIndexes_.end(), index) != touchBeginIndexes_.end();
}

void CCLongTouchItemToggle::activate(bool) {
    // A toggle without faces has nothing to advance to.
    if (!isEnabled() || subItems_.empty()) return;
    // The index wraps round: with three faces, 2 is followed by (2 + 1) % 3 = 0. It changes before
    // the target fires, so the callback already sees the new face.
    setSelectedIndex(unsigned((getSelectedIndex() + 1) % subItems_.size()));
    // Calls MenuItem's version, not MenuItemToggle's, which would advance the face a second time.
    engine::MenuItem::activate();
}
