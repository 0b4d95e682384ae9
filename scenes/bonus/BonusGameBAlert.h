#pragma once
// The chest game of machine 1: a zigzag row of five chests per turn, the running total, the
// turn and two skull slots. Coins and doublers end a turn and fly their value to the total; a
// skull flies down into a skull slot and gives a second pick, and a second skull ends the
// game, as does finishing the ninth turn. Then coins rain, the settlement alert shows the
// total, and the screen pays it (exactly once, whichever way it closes) and removes itself.

#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "model/rules/BonusB.h"
#include "scenes/bonus/BonusGameALert.h"
#include "scenes/bonus/Chest.h"
#include "scenes/bonus/ChestDelegate.h"
#include "ui/board/CCAlertBaseDelegate.h"
#include "ui/label/CCAnimateLabel.h"

class BonusGameBAlert : public BonusGameALert, public CCAlertBaseDelegate, public ChestDelegate {
public:
    static constexpr int kChestCount = 5;
    static constexpr float kNextTurnDelay = 2.5f;  // from a turn-ending chest to the drop-in
    static constexpr float kDropSeconds = 1.4f;    // the drop-in, every chest landed
    static constexpr float kResultDelay = 1.2f;    // from opening to the skull's flight or the sound

    static BonusGameBAlert* create();
    ~BonusGameBAlert() override;

    void keyBackClicked() override {}
    bool load() override;
    void unload() override;
    bool createView() override;
    void alertDidDismiss(CCAlertBase* alert) override;
    void chestDidActive(Chest* chest) override;
    void chestWillActive(Chest* chest) override;
    [[nodiscard]] virtual engine::Array* getEndSymbols() const { return endSymbols_; }

    [[nodiscard]] engine::Menu* getChestMenu() const { return chestMenu_; }
    [[nodiscard]] Chest* getChest(int index) const;
    [[nodiscard]] BonusB* getBonusModel() const { return bonus_; }
    [[nodiscard]] CCAnimateLabel* getTotalLabel() const { return totalLabel_; }
    [[nodiscard]] CCAnimateLabel* getCurrentTurnLabel() const { return currentTurnLabel_; }
    [[nodiscard]] CCAnimateLabel* getTurnsLeftLabel() const { return turnsLeftLabel_; }
    // The turn display's pieces in reading order: the caption and the turns left (Chinese
    // layouts), or the caption, the current turn, a slash and the number of turns ("TURN 2/9").
    [[nodiscard]] std::vector<engine::Node*> getTurnRow() const;
    // The rule line left of the skull slots: the skull and its caption ("2 SKULLS END IT").
    [[nodiscard]] std::vector<engine::Node*> getRuleRow() const;
    [[nodiscard]] bool isEnded() const { return ended_; }
    // Whether a skull slot shows a skull.
    [[nodiscard]] bool isSkullShown(int slot) const { return slot >= 0 && slot < 2 && skullShown_[slot]; }

private:
    BonusGameBAlert() = default;
    void showAllChests();
    void showResultSkull(Chest* chest);
    void showSkullEnd(int index);
    void startEndSequence();
    void showGameover();
    void updateChest();
    void updateTurnLabels();
    // Lays the turn display's pieces side by side, centred under the total.
    void layoutTurnRow();
    // Pays the game's total into the profile and forgets the game (run once, by payOnce).
    void collect();

    engine::RefPtr<engine::Array> endSymbols_;  // the two skull-slot sprites, also children
    engine::Menu* chestMenu_ = nullptr;          // child
    engine::RefPtr<BonusB> bonus_;
    CCAnimateLabel* totalLabel_ = nullptr;       // children
    CCAnimateLabel* turnsLeftLabel_ = nullptr;   // Chinese layouts
    CCAnimateLabel* currentTurnLabel_ = nullptr; // the other layouts
    engine::Sprite* turnCaption_ = nullptr;      // children; the caption may be missing
    engine::Sprite* turnSlash_ = nullptr;        // the other layouts; may be missing
    CCAnimateLabel* turnCount_ = nullptr;        // the number of turns, the other layouts
    engine::Sprite* ruleSkull_ = nullptr;        // children; either may be missing
    engine::Sprite* ruleCaption_ = nullptr;
    int lastTotal_ = 0;
    bool ended_ = false;
    int skullSlotIndex_ = -1;
    bool skullShown_[2] = {false, false};
};
