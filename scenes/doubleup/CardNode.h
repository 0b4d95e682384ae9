#pragma once
// A playing card of the double-up: a back and a face carrying its suit three times (large in
// the middle, small in two corners). It turns over by rotating its back away about the
// vertical axis and its face in.

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "model/data/GameUser.h"

class CardNode : public engine::Node {
public:
    static constexpr float kTurnSeconds = 0.2f;  // each half of the turn-over

    static CardNode* createWithType(CardType type, bool faceUp);

    [[nodiscard]] virtual CardType getCardType() const { return cardType_; }
    virtual void setCardType(CardType type) { cardType_ = type; }

    // Redraws the suit on the face.
    void resetType(CardType type);
    // Turns the card face up (0.4 s in all).
    void overturn();
    [[nodiscard]] bool isFaceUp() const { return faceUp_; }
    [[nodiscard]] engine::Sprite* getBack() const { return back_; }
    [[nodiscard]] engine::Sprite* getFace() const { return face_; }

    // The suit's picture on a card, for types 1 to 4; empty otherwise.
    [[nodiscard]] static const char* suitFrame(CardType type);

private:
    CardNode() = default;
    bool initWithType(CardType type, bool faceUp);
    void addIconToCard();

    CardType cardType_ = kCardTypeClub;
    engine::Sprite* back_ = nullptr;  // child
    engine::Sprite* face_ = nullptr;  // child
    bool faceUp_ = false;
};
