/*
 * Pairs a symbol with a reward type and count, retaining the symbol for the reward's lifetime and
 * releasing it on destruction.
 */
#include "model/rules/Reward.h"

Reward::Reward(Symbol* symbol, int rewardType, int rewardCount)
    : symbol_(symbol), rewardType_(rewardType), rewardCount_(rewardCount) {
    symbol_->retain();
}

Reward::~Reward() { symbol_->release(); }

Reward* Reward::createWithSymbolType(int symbolType, int rewardType, int rewardCount) {
    return engine::autoreleased(new Reward(Symbol::createWithType(symbolType), rewardType, rewardCount));
}
