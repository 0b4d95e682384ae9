#pragma once
// What the two bonus games' rules models share: their configuration, expectation, designer
// test and one simulated payout (in bet multiples).

#include "engine/core/Dictionary.h"

class BonusDelegate {
public:
    virtual ~BonusDelegate() = default;
    [[nodiscard]] virtual engine::Dictionary* getBonusCombination() { return nullptr; }
    // Expected payout in bet multiples.
    virtual double getBonusExcpect() { return 0.0; }
    // Designer figures (autoreleased).
    virtual engine::Dictionary* doTest() { return nullptr; }
    virtual void alertBonusCfg(engine::Dictionary* /*cfg*/) {}
    virtual int getARandomResult() { return 0; }
};
