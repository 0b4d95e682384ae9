#pragma once
// The win settlement alert: "you won" and the coins of a bonus game or of a finished double-up,
// counted up from 0 once the alert has popped in, and a collect button that works only after
// the count has ended. Shown over the game layer, it darkens the coin rain; collected there, it
// stops the rain.

#include "scenes/common/GameLayerServices.h"
#include "ui/board/CCAlertBase.h"
#include "ui/label/CCAnimateLabel.h"
#include "ui/label/CCAnimateLabelDelegate.h"

class WinningSettlementAlert : public CCAlertBase, public CCAnimateLabelDelegate {
public:
    static constexpr const char* kAtlas = "GameLayer/WinningSettlementAlert";
    static constexpr const char* kBackground = "GameLayer/BgWinningSettlement";
    static constexpr float kShowSeconds = 0.3f;   // each half of the pop
    static constexpr float kCountSeconds = 1.5f;  // the count from 0 to the win
    static constexpr int kRaiseOnEnter = 10;      // above the coin rain (2501)

    // Null when the frame or the view cannot be built.
    static WinningSettlementAlert* create();

    bool load() override;
    void unload() override;
    bool createView() override;

    // The coins shown; the row of coin icon and number is laid out for this amount.
    void setWinningCount(int count);
    [[nodiscard]] int getWinningCount() const { return winningCount_; }
    [[nodiscard]] CCAnimateLabel* getCountLabel() const { return countLabel_; }
    [[nodiscard]] bool isCountFinished() const { return countFinished_; }

    void showInNode(engine::Node* node, bool animated) override;
    using CCAlertBase::showInNode;
    void onEnter() override;
    void showActionDone() override;
    void keyBackClicked() override;
    void animatedLabelDidUpdated(CCAnimateLabel* label) override;

    // The collect button (and the back key): nothing until the count has ended.
    void onCollect(engine::Ref* sender);

private:
    WinningSettlementAlert() = default;

    int winningCount_ = 0;
    CCAnimateLabel* countLabel_ = nullptr;  // child of the row, in the background
    engine::Node* countRow_ = nullptr;      // child (in the background)
    bool countFinished_ = false;
};
