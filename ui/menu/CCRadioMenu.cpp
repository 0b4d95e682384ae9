/*
 * Tracks the item under the finger separately from the selected one, so nothing changes on screen
 * until the finger lifts. The item tracked at that moment becomes current and is then activated,
 * while cancelling or leaving the stage drops it and keeps the selection.
 */
#include "ui/menu/CCRadioMenu.h"

void CCRadioMenu::setCurrentMenuItem(engine::MenuItem* item) {
    // Holds the old item so that it can still be unselected after currentItem_ has been replaced.
    engine::RefPtr<engine::MenuItem> old = currentItem_;
    currentItem_ = item;
    // The first selection has no old item.
    if (old && old.get() != item) old->unselected();
    if (item) item->selected();
}

bool CCRadioMenu::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    if (state_ != engine::MenuState::Waiting || !enabled_ || !isVisibleOnStage(this)) return false;
    engine::MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    trackedItem_ = item;
    state_ = engine::MenuState::TrackingTouch;
    return true;
}

void CCRadioMenu::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    if (state_ == engine::MenuState::TrackingTouch) trackedItem_ = itemForTouch(touch);
}

void CCRadioMenu::ccTouchEnded(engine::Touch*, engine::Event*) {
    if (state_ != engine::MenuState::TrackingTouch) return;
    state_ = engine::MenuState::Waiting;
    engine::RefPtr<engine::MenuItem> item = std::move(trackedItem_);
    trackedItem_ = nullptr;
    // Nothing happens if the finger lifted off the items, on the current one, or on one that left
    // this menu during the touch.
    if (!item || item == currentItem_ || item->getParent() != this) return;
    // Selection comes first, so the callback already finds the new item through
    // getCurrentMenuItem().
    setCurrentMenuItem(item.get());
    item->activate();
}

void CCRadioMenu::ccTouchCancelled(engine::Touch*, engine::Event*) {
    state_ = engine::MenuState::Waiting;
    trackedItem_ = nullptr;
}

void CCRadioMenu::onExit() {
    state_ = engine::MenuState::Waiting;
    trackedItem_ = nullptr;
    engine::Menu::onExit();
}
