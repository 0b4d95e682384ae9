#pragma once
// Bonus game B, the chest game of machine 1: nine turns of five chests (coins, a doubler or a
// skull). A coin chest or a doubler ends the turn; a skull gives a second pick, and a second
// skull in one turn ends the game. Completing the ninth turn wins. Only the order of each
// turn's chests is random.

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "model/rules/BonusDelegate.h"

enum ChestType {
    kChestTypeSkull = 0,  // the end symbol
    kChestTypeDoubler = 1,
    kChestTypeCoins = 2,
};

class BonusB : public engine::Ref, public BonusDelegate {
public:
    // Turns of a game; the expectation adds one virtual turn of skulls after them.
    static constexpr int kTurnCount = 9;

    static BonusB* create(engine::Dictionary* cfg);
    ~BonusB() override;
    bool init(engine::Dictionary* cfg);

    engine::Dictionary* getBonusCombination() override { return cfg_; }
    double getBonusExcpect() override;
    engine::Dictionary* doTest() override;
    // Keys "1" to "9", each an array of five {"Type", "Count"}.
    void alertBonusCfg(engine::Dictionary* cfg) override;
    // One simulated game with the configured amounts, in bet multiples.
    int getARandomResult() override;

    [[nodiscard]] virtual int getTotalReward() const { return totalReward_; }
    [[nodiscard]] virtual int getCurrentTurn() const { return currentTurn_; }
    [[nodiscard]] virtual int getEndSymbolCount() const { return endSymbolCount_; }

    // The next turn's chests, shuffled, as {"Type", "Count" (coins at the current bet)} texts;
    // empty when the configuration has no chests for it.
    engine::Array* getNextTurnChest();
    // Scores one opened chest (value: its coins, already at the bet); returns the total.
    int activeANewChest(int type, int value);
    bool isGameover();
    [[nodiscard]] bool isWin() const;
    // Pays the total into the profile, once per game: a second call before clearData pays
    // nothing.
    void collectReward();
    void clearData();

    [[nodiscard]] engine::Array* getTurns() const { return turns_; }
    // The expectation's tables (10 entries: nine turns and the virtual one).
    [[nodiscard]] double getEndProbability(int turn) const { return inRange(turn) ? endProbability_[turn] : 0.0; }
    [[nodiscard]] double getCountIncrease(int turn) const { return inRange(turn) ? countIncrease_[turn] : 0.0; }
    [[nodiscard]] double getExpectContribution(int turn) const { return inRange(turn) ? expectContribution_[turn] : 0.0; }

private:
    BonusB() = default;
    static bool inRange(int turn) { return turn >= 0 && turn < kTurnCount + 1; }
    void calculate();
    // One simulated game; *endTurn gets the 1-based turn it ended in.
    long long simulate(int* endTurn) const;

    int totalReward_ = 0;
    int currentTurn_ = 0;
    int endSymbolCount_ = 0;
    engine::Array* turns_ = nullptr;     // retained, arrays of chest dictionaries
    engine::Dictionary* cfg_ = nullptr;  // retained
    double expectedValue_ = 0.0;
    double endProbability_[kTurnCount + 1] = {};
    double countIncrease_[kTurnCount + 1] = {};
    double expectContribution_[kTurnCount + 1] = {};
    bool win_ = false;
    bool rewardPaid_ = false;  // this game's total has been paid
};
