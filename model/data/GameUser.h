#pragma once
// The player: coins, gems, level and experience, the machine being played with its bet and
// free spins, the daily streak, the hourly timer, the double-up card history and the progress
// of win control. Every change of coins or gems goes through here.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "config/GameEvent.h"
#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "kit/VnCoder.h"
#include "kit/VnCoding.h"
#include "model/data/SlotsData.h"
#include "model/rules/SlotsTypes.h"

// Posted (no object) after the coin and the gem changes of addCoins, chargeProduct and
// costProduct; the balance labels of every screen follow them.
inline constexpr const char* kNotificationUpdateCoins = "kNotificationUpdateCoins";
inline constexpr const char* kNotificationUpdateGems = "kNotificationUpdateGems";

class Slots;
class SpinResult;
class Reel;

// Kinds of store product; only coins and gems change the profile.
enum IAPProductType {
    kIAPProductTypeNone = 0,
    kIAPProductTypeCoins = 1,
    kIAPProductTypeGems = 6,
};

// Columns of the designer statistics.
enum StatisticsItem {
    kStatisticsItemBet = 1,
    kStatisticsItemWinCount = 2,
    kStatisticsItemCoinsCount = 3,
    kStatisticsItemResult = 4,
    kStatisticsItemExp = 5,
    kStatisticsItemLevel = 6,
    kStatisticsItemRemark = 7,
};

// Double-up guesses; drawn cards are always suits 1 to 4.
enum CardType {
    kCardTypeClub = 1,     // black
    kCardTypeHeart = 2,    // red
    kCardTypeSpade = 3,    // black
    kCardTypeDiamond = 4,  // red
    kCardTypeRed = 5,
    kCardTypeBlack = 6,
};

// How the player reached the lobby (set by the launch sequence, read by the lobby).
using EnterLobby = int;

// What GameUser::spin() reports.
enum SpinStatus {
    kSpinStatusSpun = 1,
    kSpinStatusNoMachine = 2,
    kSpinStatusOutOfCoins = 3,
};

class GameUser : public vantorel::VnCoding {
public:
    // Coins, gems and experience of a new profile.
    static constexpr int kNewProfileCoins = 5000;
    static constexpr int kNewProfileGems = 10;
    // The hourly bonus: 200 coins every two hours.
    static constexpr int kHourlyBonusCoins = 200;
    static constexpr int kHourlyBonusInterval = 7200;  // seconds
    // The zone of the last daily claim is not known.
    static constexpr long long kUnknownUTCOffset = -(1LL << 62);
    // Days between the last daily bonus and today that count as a long absence.
    static constexpr int kLongAbsenceDays = 7;

    // A new profile.
    static GameUser* create();
    ~GameUser() override;

    // The player of the save data (made on first use).
    static GameUser* currentUser();
    // The player's current machine and its index, read only when the save data exists (null
    // and -1 otherwise), so low-level code can ask without loading anything.
    static Slots* currentUserSlots();
    static int currentUserSlotsIndex();

    void encodeWithCoder(vantorel::VnCoder* coder) override;
    void initWithCoder(vantorel::VnCoder* coder) override;

    [[nodiscard]] virtual int getCoinsCount() const { return coinsCount_; }
    virtual void setCoinsCount(int coins) { coinsCount_ = coins; }
    [[nodiscard]] virtual int getGemsCount() const { return gemsCount_; }
    virtual void setGemsCount(int gems) { gemsCount_ = gems; }
    [[nodiscard]] virtual int getLevel() const { return level_; }
    virtual void setLevel(int level) { level_ = level; }
    [[nodiscard]] virtual int getCurrentLevelExp() const { return currentLevelExp_; }
    virtual void setCurrentLevelExp(int exp) { currentLevelExp_ = exp; }
    [[nodiscard]] virtual int getNextLevelMaxExp() const { return nextLevelMaxExp_; }
    virtual void setNextLevelMaxExp(int exp) { nextLevelMaxExp_ = exp; }
    // Seconds since 1970, 64 bits: the hourly and daily times must not stop at 2038.
    [[nodiscard]] virtual long long getFreeCoinsCountdown() const { return freeCoinsCountdown_; }
    virtual void setFreeCoinsCountdown(long long seconds) { freeCoinsCountdown_ = seconds; }
    [[nodiscard]] virtual int getVipLevel() const { return vipLevel_; }
    virtual void setVipLevel(int level) { vipLevel_ = level; }
    [[nodiscard]] virtual int getDailyBonusIndex() const { return dailyBonusIndex_; }
    virtual void setDailyBonusIndex(int index) { dailyBonusIndex_ = index; }
    [[nodiscard]] virtual long long getDailyBonusTime() const { return dailyBonusTime_; }
    virtual void setDailyBonusTime(long long seconds) { dailyBonusTime_ = seconds; }
    [[nodiscard]] long long getDailyBonusUTCOffset() const { return dailyBonusUTCOffset_; }
    [[nodiscard]] virtual int getCurrentSlotsIndex() const { return currentSlotsIndex_; }
    virtual void setCurrentSlotsIndex(int index);
    [[nodiscard]] virtual Slots* getCurrentSlots() const { return currentSlots_; }
    [[nodiscard]] virtual SpinResult* getSpinResult() const { return spinResult_; }
    [[nodiscard]] virtual int getWinCount() const { return winCount_; }
    virtual void setWinCount(int coins) { winCount_ = coins; }
    [[nodiscard]] virtual bool isLevelUp() const { return levelUp_; }
    virtual void setLevelUp(bool levelUp) { levelUp_ = levelUp; }
    virtual void markLevelUp() { levelUp_ = true; }
    virtual void clearLevelUp() { levelUp_ = false; }
    [[nodiscard]] virtual int getUnlockSlotsIndex() const { return unlockSlotsIndex_; }
    [[nodiscard]] virtual engine::Array* getCardRecord() const { return cardRecord_; }
    virtual void setCardRecord(engine::Array* record);
    [[nodiscard]] virtual bool isMoreGameShowed() const { return moreGameShowed_; }
    virtual void setMoreGameShowed(bool showed) { moreGameShowed_ = showed; }
    virtual void markMoreGameShowed() { moreGameShowed_ = true; }
    virtual void clearMoreGameShowed() { moreGameShowed_ = false; }
    [[nodiscard]] virtual int getSpinCountForInterference() const { return spinCountForInterference_; }
    virtual void setSpinCountForInterference(int count) { spinCountForInterference_ = count; }
    [[nodiscard]] virtual GameEvent getGameEvent() const { return gameEvent_; }
    virtual void setGameEvent(GameEvent event) { gameEvent_ = event; }
    [[nodiscard]] virtual bool getFinalFreeSpin() const { return finalFreeSpin_; }
    [[nodiscard]] virtual int getPayCoinsCount() const { return payCoinsCount_; }
    virtual void setPayCoinsCount(int count) { payCoinsCount_ = count; }
    [[nodiscard]] virtual int getPayGemsCount() const { return payGemsCount_; }
    virtual void setPayGemsCount(int count) { payGemsCount_ = count; }
    [[nodiscard]] virtual bool ism_bOutOfCoinsFirst() const { return outOfCoinsFirst_; }
    [[nodiscard]] virtual int getDiamondCostCountInDoubleUp() const { return diamondCostCountInDoubleUp_; }
    virtual void setDiamondCostCountInDoubleUp(int gems) { diamondCostCountInDoubleUp_ = gems; }
    [[nodiscard]] virtual int getShownScatterCount() const { return shownScatterCount_; }
    [[nodiscard]] virtual int getShownBonusCount() const { return shownBonusCount_; }
    [[nodiscard]] virtual int getCurrentWinControlIndex() const { return currentWinControlIndex_; }
    virtual void setCurrentWinControlIndex(int index) { currentWinControlIndex_ = index; }
    [[nodiscard]] virtual EnterLobby getEnterLobby() const { return enterLobby_; }
    virtual void setEnterLobby(EnterLobby enter) { enterLobby_ = enter; }

    // Economy. Amounts are held at the ends of the 32-bit range instead of wrapping.
    int addCoins(int n);
    void chargeProduct(int n, int type);
    // 1 paid, 2 negative amount, 3 balance too low; other types pay nothing and give 1.
    int costProduct(int n, int type);

    // Bets of the current machine.
    [[nodiscard]] int getBetIndex() const;
    [[nodiscard]] int getCurrentBet() const;
    [[nodiscard]] int getTotalBetCount() const { return getCurrentBet(); }
    [[nodiscard]] int getMaxBet() const;
    int addBet();
    int reduceBet();
    [[nodiscard]] bool isUnlockNewMaxBet() const;
    void updataToMaxBet(bool force);
    [[nodiscard]] static int calExpByBet(int bet) { return bet; }

    // Levels.
    void addExp(int n);
    // Credits the level-up coins of the current level (no notification) and returns them.
    int levelUp();
    [[nodiscard]] int getCurrentLevelInteger() const { return level_; }

    // Machines.
    SlotsData* getSlotsDataWithIndex(int index);
    [[nodiscard]] SlotsData* getCurrentSlotsData() const { return currentSlotsData_; }
    [[nodiscard]] engine::Dictionary* getSlotsDataDic() const { return slotsDataDic_; }
    void unlockSlots(int index);
    [[nodiscard]] int getLineCount() const;
    [[nodiscard]] int getMaxLineCount() const { return getLineCount(); }
    [[nodiscard]] Reel* getReelByIndex(int reel) const;
    [[nodiscard]] engine::Array* getSpinSymbols(int reel) const;
    [[nodiscard]] int getFreeSpinCount() const;
    [[nodiscard]] bool isFreeSpinEnd() const { return getFreeSpinCount() < 1; }
    void freeSpin(int n);

    // Bonuses and time.
    bool checkDailyBonus();
    void claimBonus(bool daily, int coins, int rewardValue);
    void claimTodaysBonus(int coins, int rewardValue);
    void claimHourlyBonus();
    // Seconds from the trusted now until the hourly bonus can be collected (the lobby's
    // countdown); 0 or less: it can be collected now. A countdown more than two hours ahead
    // cannot have been set by a claim: it is dropped and the bonus is due.
    [[nodiscard]] long long getHourlyBonusWait();
    // Seconds from the trusted now to the next local midnight.
    [[nodiscard]] double getDiffTimeToRefreshFreeTable() const;
    void checkAFK(double secondsAway);
    void resetWinControl(GameEvent event, int count, bool flag);

    // The spin (paying, drawing, evaluating, booking).
    int spin();
    SpinResult* spinDone();
    void updateSpinResult();
    [[nodiscard]] int getRewardCurrentSpin() const;
    // Testing hook for a chosen result: the strip positions (one per reel, 0 or more; they wrap
    // into the strip) the next drawing spin() stops on instead of drawing them. The bet or free
    // spin, the experience, the win-control counter and step and the evaluation run exactly as
    // in play. One-shot: the spin that uses it clears it; a spin refused for want of coins keeps
    // it. False (and nothing set) when a stop is negative.
    bool setNextSpinStops(const std::array<int, kReelCount>& stops);
    void clearNextSpinStops() { nextSpinStops_.reset(); }
    [[nodiscard]] const std::optional<std::array<int, kReelCount>>& getNextSpinStops() const { return nextSpinStops_; }

    // The double-up gamble: one draw on `guess`; the drawn suit, or 0 when the stake could not
    // be taken.
    unsigned doubleUp(int guess);

    // Other.
    void setTestData();
    void addAShownSymbol(int symbolType);
    void clearShownSymbol();
    void addCurrentDiamondCount(int n);
    [[nodiscard]] int getCurrentDiamondCount() const;
    // Designer statistics (editor mode only): append to a column, or add to its last entry.
    void addAnItemToStatics(int kind, const std::string& value, bool append);
    [[nodiscard]] engine::Dictionary* getStatistics() const { return statistics_; }
    void clearStatistics();

private:
    GameUser();
    static engine::Array* randomCardRecord();
    static bool isValidCardRecord(const engine::Array* record);

    int coinsCount_ = kNewProfileCoins;
    int gemsCount_ = kNewProfileGems;
    int level_ = 1;
    int currentLevelExp_ = 0;
    int nextLevelMaxExp_ = 0;
    long long freeCoinsCountdown_ = -1;  // seconds since 1970 when the hourly bonus is due
    int vipLevel_ = 0;
    int dailyBonusIndex_ = -1;
    long long dailyBonusTime_ = -1;      // seconds since 1970 of the last daily claim
    // Seconds east of UTC of the zone the last daily claim was made in; kUnknownUTCOffset for
    // saves from before it was kept (the current zone stands in).
    long long dailyBonusUTCOffset_;
    engine::Dictionary* slotsDataDic_;  // retained, "Slots_%d" -> SlotsData
    engine::Array* cardRecord_ = nullptr;  // retained, five Integer suits, oldest first
    int spinCountForInterference_ = 0;
    GameEvent gameEvent_ = kGameEventNone;
    int payCoinsCount_ = 0;
    int payGemsCount_ = 0;
    bool outOfCoinsFirst_ = false;
    int currentWinControlIndex_ = 0;

    // Not saved.
    int currentSlotsIndex_ = -1;
    Slots* currentSlots_ = nullptr;           // retained
    SlotsData* currentSlotsData_ = nullptr;   // retained
    SpinResult* spinResult_ = nullptr;        // retained
    int winCount_ = 0;
    bool levelUp_ = false;
    int unlockSlotsIndex_ = -1;
    bool moreGameShowed_ = false;
    bool finalFreeSpin_ = false;
    int shownScatterCount_ = 0;
    int shownBonusCount_ = 0;
    int diamondCostCountInDoubleUp_ = 0;
    EnterLobby enterLobby_ = 0;
    engine::Dictionary* statistics_ = nullptr;  // retained, column name -> array of texts
    std::optional<std::array<int, kReelCount>> nextSpinStops_;  // the testing hook, one spin
};
