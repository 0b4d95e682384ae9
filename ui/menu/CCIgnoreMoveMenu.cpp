/*
 * Handles the start and movement of a touch on a menu that shares its touches. Began records the
 * world point and selects the item under it; each move measures the straight distance from that
 * point.
 */
#include "ui/menu/CCIgnoreMoveMenu.h"

#include <cmath>

#include "engine/run/Director.h"
#include "engine/run/TouchDispatcher.h"

void CCIgnoreMoveMenu::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

bool CCIgnoreMoveMenu::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    if (state_ != engine::MenuState::Waiting || !enabled_ || !isVisibleOnStage(this)) return false;
    engine::MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    touchBegan_ = touch->getLocation();
    state_ = engine::MenuState::TrackingTouch;
    setSelected(item);
    return true;
}

void CCIgnoreMoveMenu::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    if (state_ != engine::MenuState::TrackingTouch || !selectedItem_) return;
    const engine::Point d = touch->getLocation() - touchBegan_;
    // A drag of (3, 4) measures exactly 5 and keeps the press; (4, 4) measures about 5.66 and
    // drops it. With no selected item the check above ends later moves, so returning the finger
    // doesn't press again.
    if (std::hypot(d.x, d.y) > kMoveTolerance) setSelected(nullptr);
}
