#pragma once
// The level-up alert: the new level and its reward (coins, and a higher maximum bet when the
// level brings one), paid as the alert is built. Collecting closes it, or, when the level
// unlocked a machine, turns the panel over to offer that machine: play now, or close.

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "ui/board/CCAlertBase.h"
#include "ui/label/CCAnimateLabel.h"

class LevelUpAlert : public CCAlertBase {
public:
    static constexpr int kFireworkTag = 5446;
    static constexpr float kHalfTurnSeconds = 0.25f;
    static constexpr int kRayCount = 36;

    // Null when a picture is missing; the level's coins are paid only when it is made.
    static LevelUpAlert* create();

    [[nodiscard]] virtual bool isGotoNextSlots() const { return gotoNextSlots_; }
    virtual void setGotoNextSlots(bool value) { gotoNextSlots_ = value; }
    virtual void markGotoNextSlots() { gotoNextSlots_ = true; }
    virtual void clearGotoNextSlots() { gotoNextSlots_ = false; }

    void onEnterTransitionDidFinish() override;
    void keyBackClicked() override;
    bool load() override;
    void unload() override;
    bool createView() override;
    void showActionDone() override;

    void onOkCallback(engine::Ref* sender);
    void onNextSlotsCallback(engine::Ref* sender);
    void onCloseCallback(engine::Ref* sender);
    // The unlock page, built on the far side of the turn.
    void initUnlock();
    // The unlock page's close picture becomes a button once the turn is over.
    void resetClostBtn();

    [[nodiscard]] engine::Node* getContainer() const { return container_; }
    [[nodiscard]] bool isUnlockShown() const { return unlockShown_; }
    [[nodiscard]] engine::MenuItem* getCollectButton() const { return collectButton_; }
    [[nodiscard]] engine::MenuItem* getPlayNowButton() const { return playNowButton_; }
    [[nodiscard]] engine::MenuItem* getCloseButton() const { return closeButton_; }
    [[nodiscard]] int getRewardRows() const { return rewardRows_; }
    [[nodiscard]] int getPaidCoins() const { return paidCoins_; }

private:
    LevelUpAlert() = default;
    // The panel picture and its light rays, centred in the container.
    void addPanel();
    engine::MenuItem* addPageButton(const char* caption, engine::SEL_MenuHandler handler);
    void addRewardRow(int row, int rows, const char* textKey, const char* icon, int value);
    void stopFireworks();

    bool gotoNextSlots_ = false;
    engine::Node* container_ = nullptr;       // child (in the background)
    engine::Sprite* closeSprite_ = nullptr;   // child of the container until the button replaces it
    bool unlockShown_ = false;
    engine::MenuItem* collectButton_ = nullptr;  // in menus of the container
    engine::MenuItem* playNowButton_ = nullptr;
    engine::MenuItem* closeButton_ = nullptr;    // in the alert's menu
    engine::Size panelSize_;                     // the container's size (the scaled panel)
    int rewardRows_ = 0;
    int paidCoins_ = 0;
};
