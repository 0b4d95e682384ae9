#pragma once
// One pay-table entry: a symbol, how many of it are needed, and what that pays. For line
// symbols the count is in hundredths of the bet (250 pays 2.5 bets); for the scatter it is the
// number of free spins.

#include "engine/core/Ref.h"
#include "model/rules/Symbol.h"

class Reward : public engine::Ref {
public:
    static Reward* createWithSymbolType(int symbolType, int rewardType, int rewardCount);
    ~Reward() override;

    [[nodiscard]] virtual Symbol* getSymbol() const { return symbol_; }
    [[nodiscard]] virtual int getRewardType() const { return rewardType_; }
    virtual void setRewardType(int type) { rewardType_ = type; }
    [[nodiscard]] virtual int getRewardCount() const { return rewardCount_; }
    virtual void setRewardCount(int count) { rewardCount_ = count; }

private:
    Reward(Symbol* symbol, int rewardType, int rewardCount);
    Symbol* symbol_;  // retained
    int rewardType_;
    int rewardCount_;
};
