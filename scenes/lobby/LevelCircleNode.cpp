/*
 * Shows a level circle as a fixed dot with a lit point on top, hidden until the reveal reaches it.
 * The lighting runs as an action on the point and the arrow as an action on the node itself, so
 * restarting one leaves the other alone. Ending the show has to stop both.
 */
#include "scenes/lobby/LevelCircleNode.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "scenes/lobby/LobbyLayout.h"
#include "scenes/lobby/YouAreHereArrowNode.h"

LevelCircleNode* LevelCircleNode::create() {
    auto* node = new LevelCircleNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    return engine::autoreleased(node);
}

bool LevelCircleNode::init() {
    if (!engine::Node::init()) return false;
    if (engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName("LobbyLayer/bg_level_point.png")) addChild(dot);
    point_ = engine::Sprite::createWithSpriteFrameName("LobbyLayer/level_point.png");
    // An empty sprite stands in for a missing frame, so the other methods can use point_ without a
    // null check.
    if (!point_) point_ = engine::Sprite::create();
    point_->setVisible(false);
    addChild(point_);
    return true;
}

void LevelCircleNode::activeNode(float delay) {
    using namespace engine;
    // Dropping the old action and resetting scale and opacity lets a repeated reveal start from
    // the same large, faint look.
    point_->stopAllActions();
    point_->setScale(kStartScale);
    point_->setOpacity(kStartOpacity);
    point_->runAction(Sequence::create(
        {DelayTime::create(delay), Show::create(),
         Spawn::create({ScaleTo::create(kLightSeconds, 1.0f), FadeIn::create(kLightSeconds)})}));
}

void LevelCircleNode::showNode(float) {
    stopAllActions();  // a pending arrow too: the show is over
    point_->stopAllActions();
    point_->setVisible(true);
    point_->setScale(1.0f);
    point_->setOpacity(255);
}

void LevelCircleNode::showArrow(float delay) {
    using namespace engine;
    runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([this] {
                                    YouAreHereArrowNode* arrow = YouAreHereArrowNode::create();
                                    if (!arrow) return;
                                    arrow->setPosition(lobby_layout::circleArrowOffset());
                                    addChild(arrow);
                                    arrow->playAnimation();
                                    // Raises the circle among its siblings so that its arrow is
                                    // drawn over the neighbouring circles.
                                    if (getParent()) getParent()->reorderChild(this, getZOrder() + kArrowZRaise);
                                })}));
}
