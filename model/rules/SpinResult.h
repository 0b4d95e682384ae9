#pragma once
// The result of one spin: its entries (diamonds, tier or five of a kind, bonus, scatter, pay
// lines, in that order under keys 0, 1, ...) and the figures the profile books.

#include <utility>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "model/rules/SlotsTypes.h"

class BaseResult : public engine::Ref {
public:
    static BaseResult* create();
    ~BaseResult() override;

    [[nodiscard]] virtual int getBaseResultType() const { return baseResultType_; }
    virtual void setBaseResultType(int type) { baseResultType_ = type; }
    // Pay line: hundredths of the bet; diamonds: diamonds x bet; scatter: free spins.
    [[nodiscard]] virtual int getBaseRewardCount() const { return baseRewardCount_; }
    virtual void setBaseRewardCount(int count) { baseRewardCount_ = count; }
    [[nodiscard]] virtual int getSymbolType() const { return symbolType_; }
    virtual void setSymbolType(int type) { symbolType_ = type; }
    [[nodiscard]] virtual int getRewardType() const { return rewardType_; }
    virtual void setRewardType(int type) { rewardType_ = type; }
    [[nodiscard]] virtual int getLineIndex() const { return lineIndex_; }
    virtual void setLineIndex(int index) { lineIndex_ = index; }
    // Each element an array of two Integer objects: reel index and row in the window.
    [[nodiscard]] virtual engine::Array* getSymbolPositionArray() const;
    virtual void setSymbolPositionArray(engine::Array* positions);
    [[nodiscard]] virtual int getSpecialSymbolCount() const { return specialSymbolCount_; }
    virtual void setSpecialSymbolCount(int count) { specialSymbolCount_ = count; }

    // Appends one (reel, row) position.
    void addPosition(int reel, int row);
    [[nodiscard]] std::size_t positionCount() const;

private:
    BaseResult();
    int baseResultType_ = kBaseResultNone;
    int baseRewardCount_ = 0;
    int symbolType_ = 0;
    int rewardType_ = 0;
    int lineIndex_ = -1;
    // Positions are kept as numbers and boxed only when someone asks for the array: most
    // results of a long simulation are never shown.
    std::vector<std::pair<int, int>> positions_;
    mutable engine::Array* symbolPositionArray_ = nullptr;  // retained, built on demand
    int specialSymbolCount_ = 0;
};

class SpinResult : public engine::Ref {
public:
    static SpinResult* create();
    ~SpinResult() override;

    [[nodiscard]] virtual int getResultType() const { return resultType_; }
    virtual void setResultType(int type) { resultType_ = type; }
    // Hundredths of the bet: the sum of the pay-line rewards.
    [[nodiscard]] virtual int getWinCount() const { return winCount_; }
    virtual void setWinCount(int count) { winCount_ = count; }
    [[nodiscard]] virtual engine::Dictionary* getPayLineResultDic() const;
    virtual void setPayLineResultDic(engine::Dictionary* dic);
    [[nodiscard]] virtual engine::Dictionary* getBonusResultDic() const;
    virtual void setBonusResultDic(engine::Dictionary* dic);
    [[nodiscard]] virtual engine::Dictionary* getBaseResultDic() const { return baseResultDic_; }
    virtual void setBaseResultDic(engine::Dictionary* dic);
    [[nodiscard]] virtual int getScatterRewardCount() const { return scatterRewardCount_; }
    virtual void setScatterRewardCount(int count) { scatterRewardCount_ = count; }
    [[nodiscard]] virtual int getBonusGameCount() const { return bonusGameCount_; }
    virtual void setBonusGameCount(int count) { bonusGameCount_ = count; }
    [[nodiscard]] virtual int getDiamondCount() const { return diamondCount_; }
    virtual void setDiamondCount(int count) { diamondCount_ = count; }
    [[nodiscard]] virtual bool getFiveOfKind() const { return fiveOfKind_; }
    virtual void setFiveOfKind(bool five) { fiveOfKind_ = five; }
    [[nodiscard]] virtual int getScatterSymbolCount() const { return scatterSymbolCount_; }
    virtual void setScatterSymbolCount(int count) { scatterSymbolCount_ = count; }
    [[nodiscard]] virtual int getBonusSymbolCount() const { return bonusSymbolCount_; }
    virtual void setBonusSymbolCount(int count) { bonusSymbolCount_ = count; }

    // Sums the reward counts of the pay-line entries of `results`, stores and returns the sum.
    int calculateWinCount(const engine::Array* results);
    // The entry under key `index` of the result dictionary, or null.
    [[nodiscard]] BaseResult* getBaseResultAt(int index) const;
    // The first entry of the given type, or null.
    [[nodiscard]] BaseResult* findBaseResult(int type) const;

private:
    SpinResult();
    int resultType_ = kSpinResultNone;
    int winCount_ = 0;
    mutable engine::Dictionary* payLineResultDic_ = nullptr;  // retained, made on first use
    mutable engine::Dictionary* bonusResultDic_ = nullptr;    // retained, made on first use
    engine::Dictionary* baseResultDic_;     // retained, int key from 0 -> BaseResult
    int scatterRewardCount_ = 0;
    int bonusGameCount_ = 0;
    int diamondCount_ = 0;
    bool fiveOfKind_ = false;
    int scatterSymbolCount_ = 0;
    int bonusSymbolCount_ = 0;
};
