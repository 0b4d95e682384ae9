/*
 * Tells a long press from a tap by counting frames while a touch is tracked. Began selects an item
 * and starts the scheduled counter if its current face allows holding; countFrame() or
 * ccTouchEnded() then activates it. longTouchDone_ links the two paths: once set, moving and
 * lifting the finger do nothing but end the tracking.
 */
#include "ui/menu/CCLongTouchMenu.h"

#include "ui/menu/CCLongTouchItemToggle.h"

namespace {
constexpr const char* kCounterKey = "CCLongTouchMenu.counter";
}

bool CCLongTouchMenu::isCounting() const { return isScheduled(kCounterKey); }

void CCLongTouchMenu::startCounter() {
    frameCount_ = 0;
    schedule([this](float dt) { countFrame(dt); }, kCounterKey);
}

void CCLongTouchMenu::stopCounter() {
    frameCount_ = 0;
    unschedule(kCounterKey);
}

void CCLongTouchMenu::activateItem(engine::MenuItem* item, bool longTouch) {
    if (auto* toggle = dynamic_cast<CCLongTouchItemToggle*>(item)) toggle->activate(longTouch);
    else item->activate();
}

void CCLongTouchMenu::countFrame(float) {
    // The count rises first, so the 60th call fires and the 59 before it only count.
    if (++frameCount_ < kLongTouchFrames) return;
    stopCounter();
    // A counted reference keeps the item alive while its callback runs, even if that removes it
    // from the menu.
    engine::RefPtr<engine::MenuItem> item = selectedItem_;
    if (!item) return;
    item->unselected();
    // Set before the item is activated, because the callback reads it to learn which kind of press
    // it got.
    longTouchDone_ = true;
    if (item->getParent() == this) activateItem(item.get(), true);
}

bool CCLongTouchMenu::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    longTouchDone_ = false;
    if (state_ != engine::MenuState::Waiting || !enabled_ || !isVisibleOnStage(this)) return false;
    engine::MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    state_ = engine::MenuState::TrackingTouch;
    setSelected(item);
    auto* toggle = dynamic_cast<CCLongTouchItemToggle*>(item);
    if (toggle && toggle->isItemTouchBegin(int(toggle->getSelectedIndex()))) startCounter();
    return true;
}

void CCLongTouchMenu::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    if (state_ != engine::MenuState::TrackingTouch || longTouchDone_) return;
    engine::MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_.get()) return;
    // Sliding onto another button presses it, but never as a long press.
    stopCounter();
    setSelected(item);
}

void CCLongTouchMenu::ccTouchEnded(engine::Touch*, engine::Event*) {
    if (state_ != engine::MenuState::TrackingTouch) return;
    // Tracking is closed and the selection cleared before the callback runs, so the menu is ready
    // for the next touch by then.
    state_ = engine::MenuState::Waiting;
    stopCounter();
    engine::RefPtr<engine::MenuItem> item = std::move(selectedItem_);
    selectedItem_ = nullptr;
    if (longTouchDone_ || !item) return;
    item->unselected();
    if (item->getParent() == this) activateItem(item.get(), false);
}

void CCLongTouchMenu::ccTouchCancelled(engine::Touch*, engine::Event*) {
    if (state_ != engine::MenuState::TrackingTouch) return;
    state_ = engine::MenuState::Waiting;
    stopCounter();
    if (longTouchDone_) {
        // The long press already unselected the item, so only the reference is dropped.
        selectedItem_ = nullptr;
        return;
    }
    setSelected(nullptr);
}

void CCLongTouchMenu::onExit() {
    stopCounter();
    engine::Menu::onExit();
}
