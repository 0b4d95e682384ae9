#pragma once
// One slot machine: reels, pay lines, pay table and layout numbers built from the game
// configuration, and the draw and evaluation of its spins.

#include <array>
#include <vector>

#include "config/VnResNumber.h"
#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "model/rules/Lines.h"
#include "model/rules/Reel.h"
#include "model/rules/Reward.h"
#include "model/rules/SpinResult.h"

class Slots : public engine::Ref {
public:
    // Null when the machine has no settings.
    static Slots* createWithSlotsID(int index);
    ~Slots() override;
    bool initWithSlotsID(int index);

    [[nodiscard]] virtual int getSlotsID() const { return slotsID_; }
    [[nodiscard]] virtual int getSlotsResID() const { return slotsResID_; }
    [[nodiscard]] virtual int getUnlockLevel() const { return unlockLevel_; }
    [[nodiscard]] virtual bool getIsNeedDownload() const { return isNeedDownload_; }
    [[nodiscard]] virtual int getSymbolWildSize() const { return symbolWildSize_; }
    [[nodiscard]] virtual engine::Array* getReels() const { return reels_; }
    [[nodiscard]] virtual int getBetsArray() const { return betsArray_; }
    [[nodiscard]] virtual int getLinesCount() const { return linesCount_; }
    [[nodiscard]] virtual engine::Dictionary* getRewardCombination() const { return rewardCombination_; }
    [[nodiscard]] virtual engine::Ref* getTestingResult() const { return testingResult_; }
    [[nodiscard]] virtual engine::Dictionary* getRewardCfg() const { return rewardCfg_; }
    [[nodiscard]] virtual bool isLoaded() const { return loaded_; }
    virtual void setLoaded(bool loaded) { loaded_ = loaded; }
    virtual void markLoaded() { loaded_ = true; }
    virtual void clearLoaded() { loaded_ = false; }

    // The heavy setup, once: layout numbers, reels, lines, pay table (and in editor mode the
    // bonus expectation). The profile runs it when the machine becomes current.
    void initSlots();
    void initReel();
    void initLines();
    // Rebuilds the pay table and pay list from empty, from `rewardCfg` or, when null, from the
    // machine's reward settings (the pay-table editor calls it repeatedly).
    void initReward(engine::Dictionary* rewardCfg);

    [[nodiscard]] int getMachineIndex() const { return machineIndex_; }
    [[nodiscard]] int getReelSymbolsCount(int reel) const;
    [[nodiscard]] Reel* getReel(int index) const;
    [[nodiscard]] Reward* getReward(int symbolType, int rewardType) const;
    [[nodiscard]] engine::Array* getPayList() const { return payList_; }
    [[nodiscard]] Lines* getLineWithIndex(int index) const;
    [[nodiscard]] int getSymbolCount(int reel, int symbolType) const;
    [[nodiscard]] int getSymbolCount(int reel, int row, int symbolType) const;
    [[nodiscard]] engine::Dictionary* getSlotsCfg() const { return slotsCfg_; }
    [[nodiscard]] engine::Dictionary* getUICfg() const { return uiCfg_; }
    [[nodiscard]] engine::Dictionary* getSpinSymbolDic() const { return spinSymbolDic_; }
    // Evaluates given windows instead of drawn ones (designer tools and tests): reel index ->
    // array of Symbol, top row first.
    void setSpinSymbolDic(engine::Dictionary* windows);
    [[nodiscard]] engine::Array* getLineResults() const { return lineResults_; }
    // Line wins per symbol type (1 to 13) and symbols needed (column 0 for 5 ... 3 for 2).
    [[nodiscard]] int getLineWinTally(int symbolType, int column) const;
    void clearLineWinTally();

    [[nodiscard]] float getSlotsReelWidth() const;
    [[nodiscard]] float getSlotsPositionx() const;
    [[nodiscard]] float getSlotsSymbolBaseHeight() const;
    [[nodiscard]] float getSlotsReelPostionY(int reel) const;

    // Test tools: no diamond, bonus, scatter or intervention checks; no diamond experience.
    void setSkipSpecialChecks(bool skip) { skipSpecialChecks_ = skip; }
    void setSkipDiamondExp(bool skip) { skipDiamondExp_ = skip; }
    [[nodiscard]] bool getSkipSpecialChecks() const { return skipSpecialChecks_; }
    [[nodiscard]] bool getSkipDiamondExp() const { return skipDiamondExp_; }
    // The designer tools keep their figures on the machine: the expected-return tool its
    // per-spin probabilities (replaced by each computation), the simulation its running totals.
    void setRewardCombination(engine::Dictionary* combination);
    void setTestingResult(engine::Ref* result);

    // Draws (any stop -1) or sets the stops and reads every reel's window.
    void spinReel(bool intervene, int stop0, int stop1, int stop2, int stop3, int stop4);
    // Evaluates the current windows over lines 0 to lineCount - 1 (autoreleased).
    SpinResult* spinDone(int lineCount);

    [[nodiscard]] engine::Array* getLineSymbol(int line) const;
    BaseResult* checkPayLineResult(int line);
    [[nodiscard]] BaseResult* checkSpecialLineResult(int winCount) const;
    [[nodiscard]] BaseResult* chechAwesomeWinResult() const;
    BaseResult* checkDiamondResult();
    [[nodiscard]] BaseResult* checkScatterResult() const;
    [[nodiscard]] BaseResult* checkBonusResult() const;

private:
    Slots();
    // Counts a true type over the five windows; records positions in `result` when given.
    int countInWindows(int trueType, BaseResult* result) const;
    [[nodiscard]] engine::Array* windowOf(int reel) const { return reel >= 0 && reel < kReelCount ? windows_[reel] : nullptr; }
    void cacheWindows();

    // The pay list as plain numbers, for the evaluation's inner loop.
    struct PayEntry {
        int symbol;
        int need;
        Reward* reward;  // held by payList_
    };

    int machineIndex_ = 0;  // the index the machine was made for (before "SlotResID")
    int slotsID_ = 0;
    int slotsResID_ = 0;
    int unlockLevel_ = 1;
    bool isNeedDownload_ = false;
    int symbolWildSize_ = 1;
    engine::Array* reels_ = nullptr;  // retained, of Reel
    int betsArray_ = 0;
    int linesCount_ = 0;
    engine::Dictionary* slotsCfg_ = nullptr;
    engine::Dictionary* uiCfg_ = nullptr;
    engine::Dictionary* lines_ = nullptr;          // line index -> Lines
    engine::Dictionary* spinSymbolDic_ = nullptr;  // reel index -> window of the last spin
    std::array<engine::Array*, kReelCount> windows_{};  // spinSymbolDic_'s windows, not retained
    std::vector<Lines*> lineList_;                       // lines_ by index, not retained
    std::vector<PayEntry> payEntries_;
    engine::Dictionary* rewards_ = nullptr;        // symbol type -> (reward type -> Reward)
    engine::Array* payList_ = nullptr;             // Reward, in evaluation order
    engine::Dictionary* rewardCombination_ = nullptr;
    engine::Array* reelSymbolsCount_ = nullptr;
    engine::Array* lineResults_ = nullptr;
    vantorel::VnResNumber* reelWidth_ = nullptr;
    vantorel::VnResNumber* positionX_ = nullptr;
    vantorel::VnResNumber* symbolBaseHeight_ = nullptr;
    engine::Dictionary* reelPositionY_ = nullptr;
    engine::Dictionary* rewardCfg_ = nullptr;
    engine::Ref* testingResult_ = nullptr;
    int lineWinTally_[13][4] = {};
    bool loaded_ = false;
    bool skipSpecialChecks_ = false;
    bool skipDiamondExp_ = false;
};
