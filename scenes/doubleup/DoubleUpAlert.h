#pragma once
// The double-up gamble over a winning spin: a face-down card is dealt, the player bets the whole
// win on its colour (pays x2) or suit (pays x4), up to five right guesses in a row. Every stake
// and payout goes through the profile (GameUser::doubleUp); a wrong guess opens the loss screen
// (buy back with gems, or give up); collecting ends it, and after the fifth win the settlement
// alert shows the win and its dismissal ends the gamble.
//
// The back key collects, except while a card is being resolved: a lost card must not be
// claimed before the loss screen has had its say.

#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Ref.h"
#include "engine/scene/MenuItem.h"
#include "scenes/doubleup/CardNode.h"
#include "scenes/doubleup/DoubleUpFailDelegate.h"
#include "ui/board/CCAlertBase.h"
#include "ui/label/CCAnimateLabel.h"
#include "ui/label/VnLabelBMFont.h"

class WinningSettlementAlert;

class DoubleUpAlert : public CCAlertBase, public DoubleUpFailDelegate {
public:
    static constexpr const char* kAtlas = "GameLayer/DoubleUpAlert";
    static constexpr const char* kTexture = "GameLayer/DoubleUpAlert.pvr.ccz";
    static constexpr const char* kBackground = "GameLayer/BgDoubleUp.pvr.ccz";
    static constexpr int kChances = 5;             // right guesses in one gamble at most
    static constexpr float kDealSeconds = 0.4f;    // a card from the deck to the middle
    static constexpr float kWinPause = 0.6f;       // from the turned card to its move to the history
    static constexpr float kLossPause = 1.0f;      // from the turned card to the loss screen
    static constexpr float kAutoClaimDelay = 1.0f; // after the fifth win settles
    static constexpr int kHistoryCards = 5;

    static DoubleUpAlert* create();
    ~DoubleUpAlert() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;
    bool load() override;
    void unload() override;
    bool createView() override;
    void showActionDone() override;
    void alertFailAndQuit(CCAlertBase* alert) override;
    void alertFailButContinue(CCAlertBase* alert) override;
    void alertDidDismiss(CCAlertBase* alert) override;

    // A bet on the middle card: a suit (1 to 4), red (5) or black (6).
    void doubleUp(CardType guess);
    void onClaimCallback(engine::Ref* sender);
    void onGemCallback(engine::Ref* sender);
    void updateLabel(bool animated);
    void updateLabelOnPurchase(engine::Ref* product);

    [[nodiscard]] int getChancesLeft() const { return chancesLeft_; }
    [[nodiscard]] bool isLastDrawWon() const { return lastDrawWon_; }
    [[nodiscard]] int getMultiplier() const { return multiplier_; }
    [[nodiscard]] bool isResolving() const { return resolving_; }
    [[nodiscard]] CardNode* getMiddleCard() const { return middleCard_; }
    [[nodiscard]] engine::Array* getHistoryCards() const { return historyCards_; }
    // The gem, collect, red, black, spade, heart, club and diamond buttons, in that order.
    [[nodiscard]] engine::Array* getMenuItems() const { return menuItems_; }
    [[nodiscard]] engine::MenuItem* getBetButton(CardType guess) const;
    [[nodiscard]] CCAnimateLabel* getWinLabel() const { return winLabel_; }
    [[nodiscard]] CCAnimateLabel* getGemsLabel() const { return gemsLabel_; }
    [[nodiscard]] CCAnimateLabel* getDoubleLabel() const { return doubleLabel_; }
    [[nodiscard]] CCAnimateLabel* getQuadrupleLabel() const { return quadrupleLabel_; }
    [[nodiscard]] vantorel::VnLabelBMFont* getTipLabel() const { return tipLabel_; }
    [[nodiscard]] WinningSettlementAlert* getSettlementAlert() const { return settlement_; }

private:
    DoubleUpAlert() = default;
    void addANewMiddleCard();
    void setButtonsEnabled(bool enabled);
    void overturnCardDone(CardNode* card);
    void showFailAlert();
    void showTip(const char* key, int chances);
    // The gamble's end for analytics; a give-up after a loss reports multiplier 0.
    void umengEvent(bool success);
    void finish();

    CCAnimateLabel* gemsLabel_ = nullptr;        // children
    CCAnimateLabel* winLabel_ = nullptr;
    CCAnimateLabel* doubleLabel_ = nullptr;
    CCAnimateLabel* quadrupleLabel_ = nullptr;
    vantorel::VnLabelBMFont* tipLabel_ = nullptr;
    CardNode* middleCard_ = nullptr;             // child while in play
    engine::RefPtr<engine::Array> historyCards_;  // CardNodes, oldest first, also children
    engine::RefPtr<engine::Array> menuItems_;     // the buttons enabled and disabled together
    int chancesLeft_ = kChances;
    bool lastDrawWon_ = true;
    int multiplier_ = 1;
    bool resolving_ = false;                     // from a bet until its card has settled
    bool finished_ = false;                      // the gamble has ended; it ends once
    engine::RefPtr<WinningSettlementAlert> settlement_;  // shown after the fifth win
    engine::RefPtr<CardNode> lostCard_;          // the card the loss screen is about
};
