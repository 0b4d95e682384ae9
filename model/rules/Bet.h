#pragma once
// Bets: each is the whole stake of one spin (all lines together) and unlocks at a level.

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"

class Bet : public engine::Ref {
public:
    // From one bet setting: "BetValue" (default 1) and "UnlockLevel" (default 1).
    static Bet* createWithDictionary(const engine::Dictionary* cfg);
    static Bet* create(int betValue, int unlockLevel);

    [[nodiscard]] virtual int getBetValue() const { return betValue_; }
    [[nodiscard]] virtual int getUnlockLevel() const { return unlockLevel_; }
    [[nodiscard]] virtual int getLockLevel() const { return lockLevel_; }

private:
    Bet(int betValue, int unlockLevel) : betValue_(betValue), unlockLevel_(unlockLevel) {}
    int betValue_;
    int unlockLevel_;
    int lockLevel_ = -1;  // no bet is ever locked again
};

class BetHandler : public engine::Ref {
public:
    // The largest stake a bet may ask: coins are 32-bit, and a bet near that limit could never
    // be paid (a session would buy coins forever). The shipped bets end at 50,000.
    static constexpr int kMaxBetValue = 100000000;

    // Built on first use from the bet settings, in file order.
    static BetHandler* getInstance();
    // Drops the list, so the next getInstance() reads the settings again (tests, tools).
    static void releaseInstance();
    // A list of its own (tests).
    static BetHandler* createWithArray(const engine::Array* betCfg);
    ~BetHandler() override;

    [[nodiscard]] engine::Array* getBets() const { return bets_; }
    // Null without bets; an index at or past the end gives the last bet (a negative one the first).
    [[nodiscard]] Bet* getBetWithIndex(int index) const;
    // Index of the highest bet unlocked at `level`: bets counted from the start up to the first
    // that unlocks above the level; n - 1 for a count n of 2 or more, else 0.
    [[nodiscard]] int getMaxBetIndex(int level) const;
    [[nodiscard]] int getMinBetIndex(int level) const;
    // True when some bet unlocks exactly at `level`.
    [[nodiscard]] bool isUnlockNewMaxBet(int level) const;

private:
    explicit BetHandler(const engine::Array* betCfg);
    engine::Array* bets_;  // retained, of Bet
};
