/*
 * Builds an arrow with an optional caption above it and plays its one-time visit to a spot on the
 * map. The caller positions the node first and then calls playAnimation, which ends by removing
 * the node from its parent.
 */
#include "scenes/lobby/YouAreHereArrowNode.h"

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "scenes/lobby/LobbyLayout.h"

YouAreHereArrowNode* YouAreHereArrowNode::create() {
    auto* node = new YouAreHereArrowNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    return engine::autoreleased(node);
}

bool YouAreHereArrowNode::init() {
    if (!engine::Node::init()) return false;
    arrow_ = engine::Sprite::createWithSpriteFrameName("LobbyLayer/icon_arrow.png");
    // Without the arrow picture init fails and create returns null; a missing caption below is
    // tolerated.
    if (!arrow_) return false;
    arrow_->setAnchorPoint({0.5f, 0});
    addChild(arrow_);
    if (engine::Sprite* text = engine::Sprite::createWithSpriteFrameName("LobbyLayer/str_arrow.png")) {
        const engine::Size size = arrow_->getContentSize();
        text->setAnchorPoint({0.5f, 0});
        text->setPosition(size.width / 2, size.height + lobby_layout::arrowTextLift());
        arrow_->addChild(text);
    }
    return true;
}

void YouAreHereArrowNode::playAnimation() {
    using namespace engine;
    const float drop = lobby_layout::arrowDropHeight();
    const float hop = lobby_layout::arrowHopHeight();
    // The current position is taken as the landing point, so it must be set before this call. The
    // node is then lifted by the drop height and falls back to it.
    const Point place = getPosition();
    stopAllActions();
    setPosition(place.x, place.y + drop);
    // The steps last 1 + 1.5 + 1 + 1 = 4.5 seconds. Both jumps have a zero offset, so they end
    // where they began and the last fall starts from the landing point.
    runAction(Sequence::create({EaseBounceIn::create(MoveTo::create(kDropSeconds, place)),
                                JumpBy::create(kHopsSeconds, {0, 0}, hop, 3),
                                JumpBy::create(kBigHopSeconds, {0, 0}, 2 * hop, 1),
                                EaseBounceOut::create(MoveTo::create(kFallSeconds, {place.x, place.y - drop})),
                                RemoveSelf::create()}));
}
