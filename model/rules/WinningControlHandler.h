#pragma once
// Win control: walks the event table of the player's situation step by step. Each step arms a
// designed result (complete reel windows with a known win) and says after how many spins it
// is due; a due spin shows it, and the spin that showed it finishes the step. The step index
// and the spin counter live in the player profile, so progress survives restarts.

#include "config/GameEvent.h"
#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"

class WinningControlHandler : public engine::Ref {
public:
    // Made on first use for the player's current machine and situation.
    static WinningControlHandler* getInstance();
    // Drops the handler; the next getInstance() makes it again (a new machine was chosen).
    static void releaseInstance();
    ~WinningControlHandler() override;

    bool init();
    // Whether this spin should show the armed result: a fresh threshold drawn from the step's
    // spin-count range, compared with the profile's spins since the last intervention.
    bool isNeedIntervention();
    // True without a table or past its last step.
    [[nodiscard]] bool isCfgUseUp() const;
    // Finishes steps until one arms a result or the table is used up.
    void loadAWorkingCfg();
    // Reports a finished spin: its line win in bets and whether it won free spins or a bonus.
    void contrastRate(float rate, bool gotFreeSpins, bool gotBonus);
    // Arms the current step; with `finished`, first moves past it.
    void didFinishIntervention(bool finished);
    // Appends the test log line (editor mode only).
    void triggerWinControl();

    // The armed result's windows: five arrays of symbol types, one per reel; null when none.
    [[nodiscard]] engine::Array* getAFormattedArray() const { return aFormattedArray_; }
    [[nodiscard]] engine::Dictionary* getCurrentCfg() const { return currentCfg_; }
    [[nodiscard]] int getCurrentCfgIndex() const { return currentCfgIndex_; }
    [[nodiscard]] GameEvent getGameEvent() const { return gameEvent_; }
    [[nodiscard]] int getSpinCountLower() const;
    [[nodiscard]] int getSpinCountUpper() const;
    [[nodiscard]] float getRateCountLower() const { return rateCountLower_; }
    [[nodiscard]] float getRateCountUpper() const { return rateCountUpper_; }
    [[nodiscard]] bool getWaitForBonus() const { return waitForBonus_; }
    [[nodiscard]] bool getWaitForFreeSpins() const { return waitForFreeSpins_; }
    [[nodiscard]] float getCurrentWinningRate() const { return currentWinningRate_; }

private:
    WinningControlHandler() = default;
    void resetArmed();

    GameEvent gameEvent_ = kGameEventNone;
    engine::Array* eventTable_ = nullptr;  // retained
    int currentCfgIndex_ = -1;
    engine::Dictionary* currentCfg_ = nullptr;  // retained
    engine::Array* aFormattedArray_ = nullptr;  // retained
    float rateCountLower_ = 100000000.0f;
    float rateCountUpper_ = 0.0f;
    bool waitForBonus_ = false;
    bool waitForFreeSpins_ = false;
    int bonusArrayCount_ = 0;
    int scattersCount_ = 0;
    float currentWinningRate_ = 0.0f;
};
