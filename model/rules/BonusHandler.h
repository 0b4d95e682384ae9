#pragma once
// The bonus games by machine index: game A for machine 0, game B for machine 1, none for the
// others (which then count a bonus as worth 0).

#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "model/rules/BonusA.h"
#include "model/rules/BonusB.h"

class BonusHandler : public engine::Ref {
public:
    // Made on first use from the two bonus configurations and kept.
    static BonusHandler* getInstance();
    // Drops the handler and both games (tests, tools that reload the configuration).
    static void releaseInstance();
    ~BonusHandler() override;
    bool init();

    // Null for indexes other than 0 and 1.
    [[nodiscard]] BonusDelegate* getBonus(int index) const;
    [[nodiscard]] BonusA* getBonusA() const { return bonusA_; }
    [[nodiscard]] BonusB* getBonusB() const { return bonusB_; }
    double getBonusExpect(int index);
    engine::Dictionary* getBonusCfg(int index);
    engine::Dictionary* doTest(int index);
    void alertBonusCfg(int index, engine::Dictionary* cfg);
    int getARandomResult(int index);

private:
    BonusHandler() = default;
    BonusA* bonusA_ = nullptr;  // retained
    BonusB* bonusB_ = nullptr;  // retained
};
