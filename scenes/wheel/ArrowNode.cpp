/*
 * Flies a captioned arrow in, keeps it nudging and flies it out again. All motion runs on the
 * child sprite along the x axis of the tilted node, and each animation first stops the one before,
 * so the two can be called at any moment.
 */
#include "scenes/wheel/ArrowNode.h"

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/run/Director.h"
#include "model/data/GameUser.h"

ArrowNode* ArrowNode::create() {
    auto* node = new ArrowNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    return engine::autoreleased(node);
}

bool ArrowNode::init() {
    if (!engine::NodeRGBA::init()) return false;
    arrow_ = engine::Sprite::createWithSpriteFrameName("DailySlots/icon_arrow.png");
    if (!arrow_) return false;
    arrow_->setAnchorPoint({0, 0.5f});
    // Lets the caption, a child of the arrow, fade together with it.
    arrow_->setCascadeOpacityEnabled(true);
    GameUser* user = GameUser::currentUser();
    // Read once at creation, so the caption does not follow a later change; without a user the
    // paid caption is used.
    const bool freeToday = user && user->checkDailyBonus();
    if (engine::Sprite* text =
            engine::Sprite::createWithSpriteFrameName(freeToday ? "DailySlots/str_spinit.png" : "DailySlots/str_spinit_pay.png")) {
        const engine::Size size = arrow_->getContentSize();
        text->setPosition(size.width / 2, size.height / 2);
        arrow_->addChild(text);
    }
    arrow_->setPosition(engine::Director::getInstance()->getWinSize().width, 0);
    addChild(arrow_);
    setRotation(-30);
    return true;
}

void ArrowNode::playInAnimation() {
    arrow_->stopAllActions();
    arrowIsIn_ = false;
    arrow_->setPosition(200, 0);
    arrow_->setOpacity(0);
    arrow_->runAction(engine::Sequence::create(
        engine::DelayTime::create(kInDelay),
        engine::Spawn::create(engine::FadeIn::create(kInDuration),
                              engine::EaseSineInOut::create(engine::MoveTo::create(kInDuration, {100, 0}))),
        engine::CallFunc::create([this] {
            // Reached 1.3 + 0.3 = 1.6 seconds after the start. Each nudge cycle lasts 1.0 + 2 x
            // 0.6 = 2.2 seconds and moves x from 100 to 150 and back twice, so the arrow does not
            // drift.
            arrowIsIn_ = true;
            // Then it nudges towards the hub for good: a pause, two pokes.
            arrow_->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::DelayTime::create(1.0f),
                engine::Repeat::create(engine::Sequence::create(engine::MoveBy::create(0.3f, {50, 0}),
                                                                engine::MoveBy::create(0.3f, {-50, 0})),
                                       2))));
        })));
}

void ArrowNode::playOutAnimation() {
    // Also cancels a fly-in that is still pending; its callback then does not run and arrowIsIn_
    // stays false.
    arrow_->stopAllActions();
    const float width = engine::Director::getInstance()->getWinSize().width;
    // The fade ends after 0.3 seconds, so the rest of the one-second move is unseen.
    arrow_->runAction(engine::Spawn::create(engine::EaseBackInOut::create(engine::MoveBy::create(1.0f, {width, 0})),
                                            engine::FadeOut::create(0.3f)));
}
