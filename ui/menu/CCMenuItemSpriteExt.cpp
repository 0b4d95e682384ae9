/*
 * Drives a button's scale through tagged actions. Pressing stops both idle loops and zooms the
 * item; releasing zooms it back to 1 and then tries to start each loop. A loop is a sequence whose
 * last step calls the method that built it, so the enable flags and the pressed state are checked
 * again every round. The tags let one phase stop another's actions without touching any others on
 * the item.
 */
#include "ui/menu/CCMenuItemSpriteExt.h"

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "kit/VnRandomHelper.h"

namespace {
constexpr float kZoomSeconds = 0.1f;
constexpr float kRemindPause = 2.0f;  // seconds between reminders

engine::Node* frameFace(const std::string& name) {
    return name.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(name);
}
}  // namespace

CCMenuItemSpriteExt* CCMenuItemSpriteExt::create(engine::Node* normal, engine::Node* selected, engine::Node* disabled) {
    return create(normal, selected, disabled, nullptr, nullptr);
}

CCMenuItemSpriteExt* CCMenuItemSpriteExt::create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                                 engine::Ref* target, engine::SEL_MenuHandler selector) {
    auto* item = new CCMenuItemSpriteExt();
    if (!item->initWithImages(normal, selected, disabled, target, selector)) {
        delete item;
        return nullptr;
    }
    return engine::autoreleased(item);
}

CCMenuItemSpriteExt* CCMenuItemSpriteExt::create(engine::Node* normal, engine::Node* selected, engine::Ref* target,
                                                 engine::SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

CCMenuItemSpriteExt* CCMenuItemSpriteExt::createWithFrameNames(const std::string& normal, const std::string& selected,
                                                               const std::string& disabled, engine::Ref* target,
                                                               engine::SEL_MenuHandler selector) {
    return create(frameFace(normal), frameFace(selected), frameFace(disabled), target, selector);
}

void CCMenuItemSpriteExt::selected() {
    // The base call comes first and marks the item selected, which is the state both loop methods
    // test before they start.
    engine::MenuItemSprite::selected();
    if (!zoomActionEnabled_) return;
    // The loops scale the item too, so they must stop or they would pull against the press zoom.
    stopActionByTag(kBounceActionTag);
    stopActionByTag(kRemindActionTag);
    stopActionByTag(kZoomActionTag);
    // ScaleTo takes an absolute scale: the default offset of -0.1 gives 0.9, and an offset of 0.2
    // would give 1.2.
    engine::Action* zoom = engine::ScaleTo::create(kZoomSeconds, 1 + selectedScaleOffset_);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void CCMenuItemSpriteExt::unselected() {
    engine::MenuItemSprite::unselected();
    if (!zoomActionEnabled_) return;
    stopActionByTag(kBounceActionTag);
    stopActionByTag(kZoomActionTag);
    // The loops start from the resting scale, once the item is back at it.
    engine::Action* back = engine::Sequence::create(
        engine::ScaleTo::create(kZoomSeconds, 1.0f),
        engine::CallFunc::create(this, callfunc_selector(CCMenuItemSpriteExt::runBounceAction)),
        engine::CallFunc::create(this, callfunc_selector(CCMenuItemSpriteExt::runRemindAction)));
    // The return shares the press zoom's tag, so a new press during these 0.1 seconds cancels it
    // together with the loop starts queued behind it.
    back->setTag(kZoomActionTag);
    runAction(back);
}

void CCMenuItemSpriteExt::runBounceAction() {
    // Clearing the flag doesn't cut a running round short; the loop ends here when the round
    // finishes.
    if (isSelected() || !repeatBounceAction_) return;
    // The squash is relative to the scale found now, and the last step returns to it, so rounds
    // don't drift.
    const float sx = getScaleX(), sy = getScaleY();
    const float delay =
        bounceActionDelay_ < 0 ? vantorel::VnRandomHelper::randomFloatBetween(0.4f, 0.8f) : bounceActionDelay_;
    // From scale 1 the item goes to 1.025 x 0.975, then to 0.975 x 1.025, then back to 1 x 1. That
    // is 0.4 + 0.8 + 0.4 = 1.6 seconds after the delay.
    engine::Action* bounce = engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.4f, 1.025f * sx, 0.975f * sy)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.8f, 0.975f * sx, 1.025f * sy)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.4f, sx, sy)),
        engine::CallFunc::create(this, callfunc_selector(CCMenuItemSpriteExt::runBounceAction)));
    bounce->setTag(kBounceActionTag);
    runAction(bounce);
}

void CCMenuItemSpriteExt::runRemindAction() {
    if (isSelected() || !repeatRemindAction_) return;
    const float sx = getScaleX(), sy = getScaleY();
    auto squash = [&](float seconds, float fx, float fy) { return engine::ScaleTo::create(seconds, fx * sx, fy * sy); };
    // The stretches alternate between tall and wide and shrink from 15% to 2.5% before the last
    // step restores the starting scale. The shake takes 1.025 seconds, so a round with its pause
    // lasts 3.025.
    engine::Action* remind = engine::Sequence::create(
        engine::DelayTime::create(kRemindPause), squash(0.2f, 0.85f, 1.15f), squash(0.175f, 1.125f, 0.875f),
        squash(0.15f, 0.9f, 1.1f), squash(0.15f, 1.075f, 0.925f), squash(0.125f, 0.95f, 1.05f),
        squash(0.125f, 1.025f, 0.975f), squash(0.1f, 1, 1),
        engine::CallFunc::create(this, callfunc_selector(CCMenuItemSpriteExt::runRemindAction)));
    remind->setTag(kRemindActionTag);
    runAction(remind);
}
