#pragma once
// The daily bonus screen: a prize wheel in a lit frame, a pointer at the top, a spin button in
// the hub and a hint arrow. The free face (today's free bonus is due) spins once and ends in
// the summary, whose claim pays the total as today's daily bonus. The paid face shows the
// wheel's amounts counted up to ten times, a countdown to the next free spin, and a spin
// button that stays disabled: there is no price for a paid spin, so its bar's button only
// closes the screen. The back key does nothing on either face.

#include "engine/core/Ref.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "scenes/wheel/ArrowNode.h"
#include "scenes/wheel/BonusAlert.h"
#include "scenes/wheel/PayTableBottom.h"
#include "scenes/wheel/TableFrameNode.h"
#include "scenes/wheel/TurnTableNode.h"
#include "ui/board/CCAlertBase.h"
#include "ui/board/CCAlertBaseDelegate.h"

class DailySlotsLayer : public CCAlertBase, public CCAlertBaseDelegate {
public:
    static constexpr float kSummaryDelay = 2.5f;  // seconds from the stop to the summary
    static constexpr int kFlashTimes = 6;

    // The face follows whether today's free bonus is due.
    static DailySlotsLayer* create();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override {}
    bool load() override;
    void unload() override;
    bool createView() override;
    void alertDidDismiss(CCAlertBase* alert) override;

    void onSpinCallback(engine::Ref* sender);
    // Closes the screen (the paid bar's button, and the end of the free spin).
    void onFreeSpinCallback(engine::Ref* sender);
    void spinEndCallback();

    [[nodiscard]] bool isFree() const { return free_; }
    [[nodiscard]] TurnTableNode* getTurnTable() const { return turnTable_; }
    [[nodiscard]] TableFrameNode* getTableFrame() const { return tableFrame_; }
    [[nodiscard]] engine::Sprite* getPointer() const { return pointer_; }
    [[nodiscard]] ArrowNode* getArrow() const { return arrow_; }
    [[nodiscard]] engine::MenuItemSprite* getSpinButton() const { return spinButton_; }
    [[nodiscard]] PayTableBottom* getBottomBar() const { return bottomBar_; }
    [[nodiscard]] BonusAlert* getBonusAlert() const { return bonusAlert_; }
    [[nodiscard]] bool isClaimed() const { return claimed_; }

private:
    DailySlotsLayer() = default;
    // Paid face: once the arrow is in, the bar comes up and the amounts count to ten times.
    void waitForArrow(float dt);
    void showSummary();
    // Two quick flashes of pale yellow over the screen.
    void flashScreen();

    TurnTableNode* turnTable_ = nullptr;    // child
    TableFrameNode* tableFrame_ = nullptr;  // child
    engine::Sprite* pointer_ = nullptr;     // child
    ArrowNode* arrow_ = nullptr;            // child
    engine::MenuItemSprite* spinButton_ = nullptr;  // in the menu
    PayTableBottom* bottomBar_ = nullptr;   // child, paid face only
    bool free_ = true;
    engine::RefPtr<BonusAlert> bonusAlert_;
    bool claimed_ = false;  // the total is paid once, whatever calls come after
};
