#pragma once
// The daily wheel's rules: the landing sector drawn by weight, and the three bonuses built on
// its amount (consecutive days, level, and a VIP bonus that is always 0).

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"

class TurnTable : public engine::Ref {
public:
    // Made on first use from the wheel settings; the free wheel is in use at first.
    static TurnTable* getInstance();
    // Drops it; the next getInstance() reads the settings again.
    static void releaseInstance();
    ~TurnTable() override;
    bool init();

    [[nodiscard]] virtual int getSectorCount() const { return sectorCount_; }
    [[nodiscard]] virtual int getConsDayBonus() const { return consDayBonus_; }
    [[nodiscard]] virtual int getLevelBonus() const { return levelBonus_; }
    [[nodiscard]] virtual int getVipBonus() const { return vipBonus_; }
    [[nodiscard]] virtual int getSumBonus() const { return sumBonus_; }
    [[nodiscard]] virtual bool getFreeTable() const { return freeTable_; }
    virtual void setFreeTable(bool free) { freeTable_ = free; }

    // Sector amount: the paid wheel's is ten times the configured one; 0 when missing.
    [[nodiscard]] int getRewordCoinsNumberByIndex(int index) const;
    // The same, with the paid wheel's x10 only when `timesTen`.
    [[nodiscard]] int getRewordCoinsNumberByIndex(int index, bool timesTen) const;
    // Weight of a sector of the wheel in use; 0 when missing.
    [[nodiscard]] float getDistributionByIndex(int index) const;
    [[nodiscard]] float getConsecutiveDaysMult() const;
    [[nodiscard]] float getLevelBonusMult() const;
    [[nodiscard]] float getVipBonusMult() const { return 0.0f; }
    [[nodiscard]] int getDaysMax() const { return daysMax_; }
    [[nodiscard]] int getBaseAmount() const { return baseAmount_; }

    // Fills the three bonuses for a sector and returns their sum.
    int calculateBonus(int sector);
    // Draws the landing sector, fills the bonuses and returns the sector.
    int getRandSectorIndex();
    int spin() { return getRandSectorIndex(); }
    // Pays the sum through the profile (a daily claim also advances the streak).
    void claimBonus(bool daily);

private:
    TurnTable() = default;

    int sectorCount_ = 0;
    int consDayBonus_ = 0;
    int levelBonus_ = 0;
    int vipBonus_ = 0;
    int sumBonus_ = 0;
    bool freeTable_ = true;
    engine::Array* freeAmounts_ = nullptr;  // retained
    engine::Array* freeWeights_ = nullptr;
    engine::Array* dayMults_ = nullptr;
    engine::Array* levelMults_ = nullptr;
    engine::Array* vipMults_ = nullptr;
    engine::Array* paidWeights_ = nullptr;
    engine::Array* paidAmounts_ = nullptr;
    int daysMax_ = 0;
    int levelMax_ = 0;
    int vipMax_ = 0;
    int baseAmount_ = 0;
};
