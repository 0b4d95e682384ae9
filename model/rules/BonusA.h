#pragma once
// Bonus game A, the jar game of machine 0: the winning diamond colour is drawn by weight and
// the whole sequence of diamonds the jars reveal is planned before the first jar breaks, so
// that the winning colour completes last and no other colour ever completes.

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "model/rules/BonusDelegate.h"

// Diamond colours; the value is also the 1-based index of the colour's tables.
enum DiamondType {
    kDiamondTypeBlue = 1,    // ends the game at 2
    kDiamondTypeRed = 2,     // at 3
    kDiamondTypePurple = 3,  // at 4
    kDiamondTypeGreen = 4,   // at 5
};

class BonusA : public engine::Ref, public BonusDelegate {
public:
    static BonusA* create(engine::Dictionary* cfg);
    ~BonusA() override;
    bool init(engine::Dictionary* cfg);

    engine::Dictionary* getBonusCombination() override { return cfg_; }
    double getBonusExcpect() override { return getExpectReward(); }
    engine::Dictionary* doTest() override;
    // Keys "1" to "4", each {"Count", "Reward", "Weight"}; null keeps the tables as they are.
    void alertBonusCfg(engine::Dictionary* cfg) override;
    // One weighted draw: the drawn colour's reward in bet multiples.
    int getARandomResult() override;

    // Plans a new game.
    void randomBonus();
    // Diamonds of a colour that end the game: 2, 3, 4, 5; 0 for anything else.
    [[nodiscard]] static int getEndDiamondCount(int type);
    // Each colour's payout in coins at the current bet (autoreleased, Integer objects).
    [[nodiscard]] engine::Array* getRewardCfg() const;
    // The next planned colour (0 once the plan is exhausted).
    int getCurrentDiamondType();
    // Counts one revealed diamond; returns the colour's new count (0 for an unknown colour).
    int activeANewDiamond(int type);
    bool isGameOver();
    [[nodiscard]] int getWinDiamondType() const { return winIndex_ + 1; }
    // The winning colour's payout in coins at the current bet.
    [[nodiscard]] int getWinReward() const;
    // Diamonds the game did not reveal, shuffled (autoreleased Integer objects, colours).
    [[nodiscard]] engine::Array* getSuplusSymbols() const;
    // Pays the win of the planned game into the profile, once: a second call, or one after
    // clearData, pays nothing.
    void collectReward();
    void clearData();
    [[nodiscard]] float getExpectReward() const;

    [[nodiscard]] engine::Array* getCombination() const { return combination_; }
    [[nodiscard]] int getFoundCount(int type) const;
    [[nodiscard]] int getSurplusCount(int type) const;

private:
    BonusA() = default;
    // The weighted choice of the winning colour, 0-based.
    [[nodiscard]] int drawWinningIndex() const;

    engine::Dictionary* cfg_ = nullptr;  // retained
    int count_[4] = {};
    double weight_[4] = {};
    int reward_[4] = {};
    int found_[4] = {};
    int winIndex_ = 0;
    engine::Array* combination_ = nullptr;  // retained, Integer colours
    int surplus_[4] = {};
    int cursor_ = 0;
    bool rewardDue_ = false;  // a planned game whose win has not been paid
};
