/*
 * Builds a card from two sprites laid on each other, a back and a face, of which one is visible at
 * rest. The suit is drawn by addIconToCard() from cardType_, so a new type shows only after
 * resetType(), and overturn() swaps the sprites with two timed action sequences.
 */
#include "scenes/doubleup/CardNode.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"

namespace {
constexpr float kCornerScale = 0.38f;
}

CardNode* CardNode::createWithType(CardType type, bool faceUp) {
    auto* card = new CardNode();
    if (!card->initWithType(type, faceUp)) {
        delete card;
        return nullptr;
    }
    return engine::autoreleased(card);
}

bool CardNode::initWithType(CardType type, bool faceUp) {
    if (!engine::Node::init()) return false;
    back_ = engine::Sprite::createWithSpriteFrameName("DoubleUpAlert/bg_poker.png");
    face_ = engine::Sprite::createWithSpriteFrameName("DoubleUpAlert/bg_face.png");
    if (!back_ || !face_) return false;
    back_->setPosition(0, 0);
    face_->setPosition(0, 0);
    // Lets a tint or fade set on the face reach the three suit sprites that are its children.
    face_->setCascadeColorEnabled(true);
    face_->setCascadeOpacityEnabled(true);
    setContentSize(back_->getContentSize());
    addChild(back_);
    addChild(face_);
    cardType_ = type;
    addIconToCard();
    faceUp_ = faceUp;
    face_->setVisible(faceUp);
    back_->setVisible(!faceUp);
    return true;
}

const char* CardNode::suitFrame(CardType type) {
    switch (type) {
        case kCardTypeClub: return "DoubleUpAlert/poker_club.png";
        case kCardTypeHeart: return "DoubleUpAlert/poker_heart.png";
        case kCardTypeSpade: return "DoubleUpAlert/poker_spade.png";
        case kCardTypeDiamond: return "DoubleUpAlert/poker_diamond.png";
        default: return "";
    }
}

void CardNode::addIconToCard() {
    // Cleared first, or resetType() would stack the new suit on the old one; a type without a
    // picture leaves the face blank.
    face_->removeAllChildren();
    const char* frame = suitFrame(cardType_);
    if (!*frame) return;
    const engine::Size size = face_->getContentSize();
    engine::Sprite* large = engine::Sprite::createWithSpriteFrameName(frame);
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName(frame);
    engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName(frame);
    if (!large || !top || !bottom) return;
    large->setPosition(size.width / 2, size.height / 2);
    top->setScale(kCornerScale);
    // The corners mirror each other through the centre: on a face 200 by 300 they lie at (40, 255)
    // and (160, 45).
    top->setPosition(0.2f * size.width, 0.85f * size.height);
    bottom->setScale(kCornerScale);
    bottom->setFlipY(true);
    bottom->setPosition(0.8f * size.width, 0.15f * size.height);
    face_->addChild(large);
    face_->addChild(top);
    face_->addChild(bottom);
}

void CardNode::resetType(CardType type) {
    setCardType(type);
    addIconToCard();
}

void CardNode::overturn() {
    // Set at once, so isFaceUp() is already true while the card is still turning.
    faceUp_ = true;
    back_->stopAllActions();
    face_->stopAllActions();
    back_->setVisible(true);
    face_->setVisible(false);
    back_->runAction(engine::Sequence::create(engine::OrbitCamera::create(kTurnSeconds, 1, 0, 0, 90, 0, 0),
                                              engine::Hide::create()));
    // The face waits out the back's 0.2 s turn from 0 to 90 degrees, then appears edge-on at 270
    // and turns on to 360, so the two halves look like one movement.
    face_->runAction(engine::Sequence::create(engine::DelayTime::create(kTurnSeconds), engine::Show::create(),
                                              engine::OrbitCamera::create(kTurnSeconds, 1, 0, 270, 90, 0, 0)));
}
