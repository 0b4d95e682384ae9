/*
 * Keeps one player's progress: coins, gems, level, bets, machine data, bonus claims and the spin
 * in progress. setCurrentSlotsIndex() picks the machine that the bet and spin methods read. A
 * round then runs spin(), which takes the bet and turns the reels, spinDone(), which has the
 * machine evaluate the stop and adds free spins won, and updateSpinResult(), which pays the coins;
 * doubleUp() can stake that win afterwards. Coin credits are held at the ends of the int range,
 * and initWithCoder() replaces saved values that play cannot produce.
 */
#include "model/data/GameUser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "config/AppSetting.h"
#include "config/CCRandomUtil.h"
#include "config/GameConfig.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Value.h"
#include "kit/DateUtil.h"
#include "kit/LogUtil.h"
#include "kit/Require.h"
#include "kit/VnDate.h"
#include "kit/VnNumber.h"
#include "kit/VnUmengHelper.h"
#include "model/data/CoinMath.h"
#include "model/data/DataSource.h"
#include "model/rules/Bet.h"
#include "model/rules/Slots.h"
#include "model/rules/SlotsHandler.h"
#include "model/rules/WinningControlHandler.h"

namespace {

// A saved record of another length is refused on load and replaced with random cards, so changing
// this discards the players' saved cards.
constexpr int kCardRecordLength = 5;
constexpr double kSecondsPerDay = 86400.0;

// The order follows the kStatisticsItem codes, because addAnItemToStatics finds a column at kind -
// 1.
constexpr const char* kStatisticsColumns[] = {"Bet", "WinCount", "CoinsCount", "Result", "Exp", "Level", "Remark"};

std::string slotsKey(int index) { return engine::stringf("Slots_%d", index); }

bool editorMode() { return AppSetting::currentAppSetting()->getIsEditerModeOn(); }

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February are counted with the year before, which puts the leap day at the end of
    // the counting year, so the month formula needs no leap case.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years, which keeps yoe within 0
    // to 399.
    long long era = (y >= 0 ? y : y - 399) / 400;
    auto yoe = static_cast<unsigned>(y - era * 400);
    unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 is the count at 1970-01-01. For that date y
    // becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Local calendar days from the date of `from` to the date of `to` (seconds since 1970), so a
// daylight-saving change in between counts no part of a day.
long long calendarDaysBetween(long long from, long long to) {
    using vantorel::DateUtil;
    auto dayOf = [](long long t) {
        return daysFromCivil(DateUtil::getYear(t), static_cast<unsigned>(DateUtil::getMonth(t)),
                             static_cast<unsigned>(DateUtil::getDay(t)));
    };
    // Dates count here, not hours: 23:50 to 00:10 of the next day is 1, while 00:10 to 23:50 of
    // one day is 0. The result is negative when `to` lies on an earlier date.
    return dayOf(to) - dayOf(from);
}

// Calendar days from the date of `from` to the date of `to` in a zone a fixed number of seconds
// east of UTC.
long long daysInZone(long long from, long long to, long long utcOffset) {
    auto day = [utcOffset](long long t) {
        long long local = t + utcOffset;
        // Rounds down for times before 1970 too, where plain division would put both sides of the
        // epoch in day 0: -1 gives -1, -86400 gives -1 and -86401 gives -2.
        return local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    };
    return day(to) - day(from);
}

// The tier name of a spin's coins won per bet.
const char* winTierName(int coinsWon, int bet) {
    // A bet of 0 counts as a ratio of 0 and so as NoWin. The tests go from the highest tier down,
    // so the first match is the right one: 250 coins on a bet of 50 is 5.0, a BigWin.
    float ratio = bet != 0 ? static_cast<float>(coinsWon) / static_cast<float>(bet) : 0.0f;
    if (ratio >= 15.0f) return "SuperWin";
    if (ratio >= 10.0f) return "MegaWin";
    if (ratio >= 5.0f) return "BigWin";
    if (ratio >= 1.0f) return "HighWin";
    if (ratio > 0.0f) return "LowWin";
    return "NoWin";
}

const char* cardName(int type) {
    switch (type) {
        case kCardTypeClub: return "Club";
        case kCardTypeHeart: return "Heart";
        case kCardTypeSpade: return "Spade";
        case kCardTypeDiamond: return "Diamond";
        case kCardTypeRed: return "Red";
        case kCardTypeBlack: return "Black";
        default: return "";
    }
}

// Gem counts above 9 are reported by their leading digit times ten to the number of digits.
int reportedDiamondCost(int count) {
    if (count <= 9) return count;
    int digits = 0;
    long long scale = 1;
    int leading = count;
    while (leading > 9) {
        leading /= 10;
        ++digits;
    }
    // digits is one less than the number of digits, hence the <=. For 57, leading is 5 and digits
    // is 1, so scale becomes 100 and 500 is reported. The product is taken in 64 bits and clamped,
    // because a ten-digit count gives a scale of 10000000000.
    for (int i = 0; i <= digits; ++i) scale *= 10;
    return coinmath::clamp(leading * scale);
}

}  // namespace

// Leaves a profile that is usable without initWithCoder(), with valid cards and the experience
// maximum of level 1; DataSource plays on with it when no save could be read.
GameUser::GameUser() : dailyBonusUTCOffset_(kUnknownUTCOffset), slotsDataDic_(engine::Dictionary::create()) {
    slotsDataDic_->retain();
    nextLevelMaxExp_ = GameConfig::sharedGameConfig()->getLevelExp(1);
    engine::assignRetained(cardRecord_, randomCardRecord());
}

// Each of these pointers holds a reference of its own, so a new retained field needs its release
// here as well.
GameUser::~GameUser() {
    engine::releaseAndClear(slotsDataDic_);
    engine::releaseAndClear(cardRecord_);
    engine::releaseAndClear(currentSlots_);
    engine::releaseAndClear(currentSlotsData_);
    engine::releaseAndClear(spinResult_);
    engine::releaseAndClear(statistics_);
}

GameUser* GameUser::create() { return engine::autoreleased(new GameUser); }

GameUser* GameUser::currentUser() { return DataSource::sharedDataSource()->getGameUser(); }

// Asks for the existing data source, so this lookup cannot set off a load of the save file as
// currentUser() can. Null means that no data is loaded or that no machine is chosen.
Slots* GameUser::currentUserSlots() {
    DataSource* data = DataSource::existingDataSource();
    return data ? data->getGameUser()->getCurrentSlots() : nullptr;
}

int GameUser::currentUserSlotsIndex() {
    DataSource* data = DataSource::existingDataSource();
    return data ? data->getGameUser()->getCurrentSlotsIndex() : -1;
}

engine::Array* GameUser::randomCardRecord() {
    auto* record = engine::Array::createWithCapacity(kCardRecordLength);
    for (int i = 0; i < kCardRecordLength; ++i)
        record->addObject(engine::Integer::create(CCRandomUtil::randomRangeInt(kCardTypeClub, kCardTypeDiamond)));
    return record;
}

bool GameUser::isValidCardRecord(const engine::Array* record) {
    if (!record || record->count() != kCardRecordLength) return false;
    for (engine::Ref* item : *record) {
        auto* n = dynamic_cast<vantorel::VnNumber*>(item);
        auto* i = dynamic_cast<engine::Integer*>(item);
        if (!n && !i) return false;
        int v = n ? n->intValue() : i->getValue();
        // Comparing with the double form refuses fractions: 2.5 has the int form 2 and would
        // otherwise pass as a card.
        if ((n && n->doubleValue() != v) || v < kCardTypeClub || v > kCardTypeDiamond) return false;
    }
    return true;
}

// The keys have to match those in initWithCoder(). The chosen machine, the running win and stops
// preset for the next spin are not written, so they do not survive a restart.
void GameUser::encodeWithCoder(vantorel::VnCoder* coder) {
    coder->encodeInt64ForKey(coinsCount_, "CoinsCount");
    coder->encodeIntForKey(level_, "Level");
    coder->encodeIntForKey(currentLevelExp_, "CurrentLevelExp");
    coder->encodeIntForKey(nextLevelMaxExp_, "NextLevelMaxExp");
    coder->encodeInt64ForKey(freeCoinsCountdown_, "FreeCoinsCountdown");
    coder->encodeIntForKey(vipLevel_, "VipLevel");
    coder->encodeInt64ForKey(dailyBonusIndex_, "DailyBonusIndex");
    coder->encodeInt64ForKey(dailyBonusTime_, "DailyBonusTime");
    coder->encodeDictionaryForKey(slotsDataDic_, "SlotsDataDic");
    coder->encodeArrayForKey(cardRecord_, "CardRecord");
    coder->encodeIntForKey(gemsCount_, "GemsCount");
    coder->encodeIntForKey(spinCountForInterference_, "SpinCountForInterference");
    coder->encodeIntForKey(gameEvent_, "GameEvent");
    coder->encodeIntForKey(payCoinsCount_, "PayCoinsCount");
    coder->encodeIntForKey(payGemsCount_, "PayGemsCount");
    coder->encodeBoolForKey(outOfCoinsFirst_, "OutOfCoinsFirst");
    coder->encodeIntForKey(currentWinControlIndex_, "CurrentWinControlIndex");
    // An unknown offset is left out of the save; the missing key then decodes to the same marker.
    if (dailyBonusUTCOffset_ != kUnknownUTCOffset) coder->encodeInt64ForKey(dailyBonusUTCOffset_, "DailyBonusUTCOffset");
}

// The order matters: the level is repaired before it serves as the argument for the experience
// maximum, and the maximum is made positive before the rescale divides by it.
void GameUser::initWithCoder(vantorel::VnCoder* coder) {
    GameConfig* config = GameConfig::sharedGameConfig();
    // Values no play can reach (a balance below 0, a level below 1, which would never level up
    // again, experience below 0) are damage: they take the new profile's.
    coinsCount_ = coinmath::clamp(coder->decodeInt64ForKey("CoinsCount", kNewProfileCoins));
    if (coinsCount_ < 0) coinsCount_ = kNewProfileCoins;
    gemsCount_ = coder->decodeIntForKey("GemsCount", kNewProfileGems);
    if (gemsCount_ < 0) gemsCount_ = kNewProfileGems;
    level_ = coder->decodeIntForKey("Level", 1);
    if (level_ < 1) level_ = 1;
    currentLevelExp_ = coder->decodeIntForKey("CurrentLevelExp", 1);
    if (currentLevelExp_ < 0) currentLevelExp_ = 0;
    nextLevelMaxExp_ = coder->decodeIntForKey("NextLevelMaxExp", config->getLevelExp(level_));
    // The rescale below divides by it: a broken maximum takes the new profile's.
    if (nextLevelMaxExp_ <= 0) nextLevelMaxExp_ = config->getLevelExp(1);
    freeCoinsCountdown_ = coder->decodeInt64ForKey("FreeCoinsCountdown", -1);
    vipLevel_ = coder->decodeIntForKey("VipLevel", 0);
    dailyBonusIndex_ = coinmath::clamp(coder->decodeInt64ForKey("DailyBonusIndex", 0));
    dailyBonusTime_ = coder->decodeInt64ForKey("DailyBonusTime", -1);
    dailyBonusUTCOffset_ = coder->decodeInt64ForKey("DailyBonusUTCOffset", kUnknownUTCOffset);
    // Zones lie within a day of UTC; anything else is damage.
    if (dailyBonusUTCOffset_ <= -86400 || dailyBonusUTCOffset_ >= 86400) dailyBonusUTCOffset_ = kUnknownUTCOffset;

    int newMax = config->getLevelExp(level_);
    if (newMax != nextLevelMaxExp_) {
        // The level curve changed since saving: keep the same share of the level.
        double scaled = static_cast<double>(currentLevelExp_) * newMax / nextLevelMaxExp_;
        // With 100 of 200 points saved and a new maximum of 300, 100 * 300 / 200 gives 150, still
        // half of the level.
        currentLevelExp_ = vantorel::VnNumber::saturateToInt(std::trunc(scaled));
        nextLevelMaxExp_ = newMax;
    }

    // Machines held before the load are dropped, so the result depends on the save alone.
    slotsDataDic_->removeAllObjects();
    if (engine::Dictionary* saved = coder->decodeDictionaryForKey("SlotsDataDic")) {
        for (const auto& entry : *saved) {
            auto* dataCoder = dynamic_cast<vantorel::VnCoder*>(entry.value);
            if (!dataCoder) continue;
            SlotsData* data = SlotsData::create();
            data->initWithCoder(dataCoder);
            // The key is rebuilt from the index inside the record, not taken from the saved key,
            // so lookups by slotsKey() agree with the data they find.
            slotsDataDic_->setObject(data, slotsKey(data->getSlotsIndex()));
        }
    }

    engine::Array* record = coder->decodeArrayForKey("CardRecord");
    if (isValidCardRecord(record)) {
        auto* cards = engine::Array::createWithCapacity(kCardRecordLength);
        for (engine::Ref* item : *record) {
            auto* n = dynamic_cast<vantorel::VnNumber*>(item);
            // The cast holds because isValidCardRecord() accepted nothing but VnNumber and
            // Integer. Both become Integer here, the type that randomCardRecord() and doubleUp()
            // store.
            cards->addObject(engine::Integer::create(n ? n->intValue() : static_cast<engine::Integer*>(item)->getValue()));
        }
        setCardRecord(cards);
    } else {
        setCardRecord(randomCardRecord());
    }

    spinCountForInterference_ = coder->decodeIntForKey("SpinCountForInterference", 0);
    int event = coder->decodeIntForKey("GameEvent", kGameEventNormal);
    // A missing key gives kGameEventNormal, while a code outside the enum's range gives
    // kGameEventNone. The range is tested before the cast, so gameEvent_ cannot take a value the
    // enum does not cover.
    gameEvent_ = event >= kGameEventNone && event <= kGameEventFirstCharge ? static_cast<GameEvent>(event) : kGameEventNone;
    payCoinsCount_ = coder->decodeIntForKey("PayCoinsCount", 0);
    payGemsCount_ = coder->decodeIntForKey("PayGemsCount", 0);
    outOfCoinsFirst_ = coder->decodeBoolForKey("OutOfCoinsFirst", false);
    currentWinControlIndex_ = coder->decodeIntForKey("CurrentWinControlIndex", 0);
}

void GameUser::setCardRecord(engine::Array* record) { engine::assignRetained(cardRecord_, record); }

// ---- Economy ----

int GameUser::addCoins(int n) {
    coinsCount_ = coinmath::sum(coinsCount_, n);
    // Posted after the change so that observers read the new balance. Unlike chargeProduct(), this
    // method does not save.
    engine::NotificationCenter::getInstance()->postNotification(kNotificationUpdateCoins);
    return 1;
}

// Despite the name this credits the player: n is added to the balance and the data is saved. The
// counterpart that takes payment is costProduct().
void GameUser::chargeProduct(int n, int type) {
    if (type == kIAPProductTypeCoins) {
        coinsCount_ = coinmath::sum(coinsCount_, n);
        engine::NotificationCenter::getInstance()->postNotification(kNotificationUpdateCoins);
    } else if (type == kIAPProductTypeGems) {
        gemsCount_ = coinmath::sum(gemsCount_, n);
        engine::NotificationCenter::getInstance()->postNotification(kNotificationUpdateGems);
    }
    DataSource::saveDataSource();
}

// Returns 1 on success, 2 for a negative amount and 3 when the balance is too small; a refusal
// changes nothing. Saving is left to the caller.
int GameUser::costProduct(int n, int type) {
    // Subtracting a negative price would add to the balance.
    if (n < 0) return 2;
    if (type == kIAPProductTypeCoins) {
        if (coinsCount_ < n) return 3;
        coinsCount_ -= n;
        engine::NotificationCenter::getInstance()->postNotification(kNotificationUpdateCoins);
    } else if (type == kIAPProductTypeGems) {
        if (gemsCount_ < n) return 3;
        gemsCount_ -= n;
        engine::NotificationCenter::getInstance()->postNotification(kNotificationUpdateGems);
    }
    return 1;
}

// ---- Bets ----

int GameUser::getBetIndex() const {
    // The stored index is limited to the range from 0 to the level's maximum for this answer, but
    // not written back, so reading the bet leaves the player's choice as it was.
    if (!currentSlotsData_) return 0;
    int maxIndex = BetHandler::getInstance()->getMaxBetIndex(level_);
    int index = currentSlotsData_->getBetIndex();
    if (index > maxIndex) index = maxIndex;
    return index < 0 ? 0 : index;
}

int GameUser::getCurrentBet() const {
    // A bet of 0 stands for no machine; callers that divide by the bet have to allow for it, as
    // winTierName() does.
    if (!currentSlots_ || !currentSlotsData_) return 0;
    Bet* bet = BetHandler::getInstance()->getBetWithIndex(getBetIndex());
    return bet ? bet->getBetValue() : 0;
}

int GameUser::getMaxBet() const {
    BetHandler* bets = BetHandler::getInstance();
    Bet* bet = bets->getBetWithIndex(bets->getMaxBetIndex(level_));
    return bet ? bet->getBetValue() : 0;
}

int GameUser::addBet() {
    if (!currentSlots_ || !currentSlotsData_) return 0;
    BetHandler* bets = BetHandler::getInstance();
    int index = getBetIndex() + 1;
    // Going past the top wraps to the lowest bet of the level. The step starts from the limited
    // index of getBetIndex(), so a stored index above the maximum wraps as well.
    if (index > bets->getMaxBetIndex(level_)) index = bets->getMinBetIndex(level_);
    currentSlotsData_->setBetIndex(index);
    Bet* bet = bets->getBetWithIndex(index);
    return bet ? bet->getBetValue() : 0;
}

int GameUser::reduceBet() {
    if (!currentSlots_ || !currentSlotsData_) return 0;
    BetHandler* bets = BetHandler::getInstance();
    int index = getBetIndex() - 1;
    // The mirror of addBet(): a step below the lowest bet goes to the highest one the level
    // allows.
    if (index < bets->getMinBetIndex(level_)) index = bets->getMaxBetIndex(level_);
    currentSlotsData_->setBetIndex(index);
    Bet* bet = bets->getBetWithIndex(index);
    return bet ? bet->getBetValue() : 0;
}

bool GameUser::isUnlockNewMaxBet() const { return BetHandler::getInstance()->isUnlockNewMaxBet(level_); }

void GameUser::updataToMaxBet(bool force) {
    VN_REQUIRE(currentSlotsData_);
    // Free spins are paid at the current bet, so without force the bet stays put until they are
    // used up.
    if (!force && currentSlotsData_->getFreeSpinCount() > 0) return;
    currentSlotsData_->setBetIndex(BetHandler::getInstance()->getMaxBetIndex(level_));
}

// ---- Levels ----

void GameUser::addExp(int n) {
    GameConfig* config = GameConfig::sharedGameConfig();
    currentLevelExp_ = coinmath::sum(currentLevelExp_, n);
    // A maximum of 0 (a level past the curve) would never be reached, and the level stops at the
    // largest int: stop there, the bar full.
    while (nextLevelMaxExp_ > 0 && currentLevelExp_ >= nextLevelMaxExp_ && level_ < INT_MAX) {
        // The rest carries over, so one grant can pass several levels. With 80 points, a gain of
        // 200 and maxima of 100 and then 150, 280 becomes 180 and then 30, two levels higher.
        currentLevelExp_ -= nextLevelMaxExp_;
        levelUp_ = true;
        ++level_;
        nextLevelMaxExp_ = config->getLevelExp(level_);
    }
    // This method sets the flag and does not clear it, so the steps below run on every call for as
    // long as it is set.
    if (!levelUp_) return;
    // unlockSlots() overwrites this for a machine that was still locked, so after the loop it
    // names the last machine opened, or -1 if none was.
    unlockSlotsIndex_ = -1;
    int count = config->getSlotsCount();
    for (int i = 0; i < count; ++i) {
        Slots* machine = SlotsHandler::sharedSlotsHandler()->getSlotsWithID(i);
        if (machine && machine->getUnlockLevel() <= level_) unlockSlots(i);
    }
    vantorel::VnUmengHelper::event("Level_Up", engine::stringf("Current_Level_%d", level_).c_str());
    DataSource::saveDataSource();
}

// Pays the reward for the level already reached; addExp() did the raising. The amount is returned,
// and no notification is posted and nothing is saved here.
int GameUser::levelUp() {
    int coins = GameConfig::sharedGameConfig()->getLevelUpCoins(level_);
    coinsCount_ = coinmath::sum(coinsCount_, coins);
    return coins;
}

// ---- Machines ----

void GameUser::setCurrentSlotsIndex(int index) {
    // This and the reset of the win run even when the same machine is chosen again, so no win
    // control or win total carries over from the earlier visit.
    WinningControlHandler::releaseInstance();
    winCount_ = 0;
    if (index == currentSlotsIndex_) return;
    currentSlotsIndex_ = index;
    // Data and machine are replaced together, because the bet methods test both and read the bet
    // index from one and the reels from the other.
    engine::assignRetained(currentSlotsData_, getSlotsDataWithIndex(index));
    engine::assignRetained(currentSlots_, SlotsHandler::sharedSlotsHandler()->getSlotsWithID(index));
    if (currentSlots_) currentSlots_->initSlots();
}

// Missing data is made on demand, starting at the highest bet the level allows. The new entry is
// stored, so unlockSlots() finds it later and does not report that machine as newly opened.
SlotsData* GameUser::getSlotsDataWithIndex(int index) {
    std::string key = slotsKey(index);
    if (auto* data = dynamic_cast<SlotsData*>(slotsDataDic_->objectForKey(key))) return data;
    SlotsData* data = SlotsData::create(index, BetHandler::getInstance()->getMaxBetIndex(level_));
    slotsDataDic_->setObject(data, key);
    return data;
}

void GameUser::unlockSlots(int index) {
    std::string key = slotsKey(index);
    // Having an entry in the dictionary is what marks a machine as unlocked, so one that is
    // already open keeps its data and is not announced again.
    if (slotsDataDic_->objectForKey(key)) return;
    unlockSlotsIndex_ = index;
    slotsDataDic_->setObject(SlotsData::create(index, BetHandler::getInstance()->getMaxBetIndex(level_)), key);
}

int GameUser::getLineCount() const { return currentSlots_ ? currentSlots_->getLinesCount() : 0; }

Reel* GameUser::getReelByIndex(int reel) const { return currentSlots_ ? currentSlots_->getReel(reel) : nullptr; }

engine::Array* GameUser::getSpinSymbols(int reel) const {
    Reel* r = getReelByIndex(reel);
    // Without a reel the caller gets an empty array, not null, and can loop over it unchecked.
    return r ? r->getSelectedSymbols(true, false) : engine::Array::create();
}

int GameUser::getFreeSpinCount() const { return currentSlotsData_ ? currentSlotsData_->getFreeSpinCount() : 0; }

void GameUser::freeSpin(int n) {
    // The sum saturates, and without machine data the free spins are not kept anywhere.
    if (currentSlotsData_) currentSlotsData_->setFreeSpinCount(coinmath::sum(currentSlotsData_->getFreeSpinCount(), n));
}

// ---- Bonuses and time ----

namespace {
// Every bonus rule reads the one trusted now of DateUtil.
double trustedNow() { return vantorel::DateUtil::sharedDateUtil()->getTrustedTime(); }
long long trustedNowStamp() { return vantorel::DateUtil::sharedDateUtil()->getTrustedTimeStamp(); }
}  // namespace

bool GameUser::checkDailyBonus() {
    // Until the server's time has arrived the answer is no, so a claim cannot be made on the
    // strength of the device clock.
    if (vantorel::DateUtil::sharedDateUtil()->getRequestServerTimeStatus() != vantorel::RequestServerTimeStatusReceived)
        return false;
    // No claim is on record, as after the resets below, so the bonus is due at once.
    if (dailyBonusTime_ <= 0) return true;
    long long now = trustedNowStamp();
    // A claim more than a day ahead of the trusted now was written by a wrong clock: due again,
    // once, and the streak starts over.
    if (dailyBonusTime_ > now + static_cast<long long>(kSecondsPerDay)) {
        // Starting from -1, the next claim moves the index to 0. The cleared time keeps the bonus
        // due on later checks until that claim is made.
        dailyBonusIndex_ = -1;
        dailyBonusTime_ = -1;
        return true;
    }
    // The day must have changed both where the last claim was made and where the player is now:
    // stepping from zone to zone then gives no more than the two claims around one midnight
    // that a player who stays put can make.
    long long offset = dailyBonusUTCOffset_ != kUnknownUTCOffset ? dailyBonusUTCOffset_
                                                                  : vantorel::DateUtil::getUTCOffset(dailyBonusTime_);
    // Take a claim at 22:00 UTC in a zone at UTC, then a move one hour east. At 23:30 UTC the new
    // local date has changed since the claim (23:00 to 00:30), but the old zone's has not, so the
    // minimum is 0 and nothing is due.
    long long days = std::min(calendarDaysBetween(dailyBonusTime_, now), daysInZone(dailyBonusTime_, now, offset));
    checkAFK(static_cast<double>(days) * kSecondsPerDay);
    // At least one day was missed, so the bonus is due but the streak starts over. Exactly one day
    // keeps the streak, and 0 or less is not due.
    if (days > 1) {
        dailyBonusIndex_ = -1;
        dailyBonusTime_ = -1;
        return true;
    }
    return days == 1;
}

void GameUser::checkAFK(double secondsAway) {
    if (secondsAway >= kLongAbsenceDays * kSecondsPerDay) resetWinControl(kGameEventLongOff, 0, false);
}

void GameUser::resetWinControl(GameEvent /*event*/, int /*count*/, bool /*flag*/) {
    // A change of the player's situation is reported here; the situation that picks the tables
    // stays as loaded.
}

void GameUser::claimBonus(bool daily, int coins, int rewardValue) {
    // The claim is recorded before the credit saves, so no save (and no crash after one) can hold
    // the coins without it and offer the same day's bonus again.
    if (daily) claimTodaysBonus(coins, rewardValue);
    chargeProduct(coins, kIAPProductTypeCoins);
    DataSource::saveDataSource();
}

void GameUser::claimTodaysBonus(int /*coins*/, int rewardValue) {
    int before = dailyBonusIndex_;
    dailyBonusIndex_ = coinmath::sum(dailyBonusIndex_, 1);
    dailyBonusTime_ = trustedNowStamp();
    // Kept with the claim so that checkDailyBonus() can later count days in the zone where it was
    // made, even if the player has moved since.
    dailyBonusUTCOffset_ = vantorel::DateUtil::getUTCOffset(dailyBonusTime_);
    // rewardValue serves this report alone. The index counts from 0 and before is its value ahead
    // of the step, hence the 2: after a reset before is -1, the index becomes 0 and Days_1 is
    // sent.
    vantorel::VnUmengHelper::event("Daily_Bonus", {{"Level", engine::stringf("Level_%d", level_)},
                                                   {"Reward_Count", engine::stringf("Reward_%d", rewardValue)},
                                                   {"Continuous_Days", engine::stringf("Days_%d", coinmath::sum(before, 2))}});
}

void GameUser::claimHourlyBonus() {
    // The countdown is set before the credit saves, so no save can hold the coins without it.
    freeCoinsCountdown_ = trustedNowStamp() + kHourlyBonusInterval;
    // chargeProduct() saves, so the countdown and the coins reach the file in the same write.
    chargeProduct(kHourlyBonusCoins, kIAPProductTypeCoins);
    vantorel::VnUmengHelper::event("Hourly_Level", {{"Level", engine::stringf("Level_%d", level_)}});
}

long long GameUser::getHourlyBonusWait() {
    long long now = trustedNowStamp();
    // A claim sets the countdown at most one interval ahead, so a larger value comes from a clock
    // that has since gone back. Dropping it makes the result negative, which means the bonus is
    // due, instead of a very long wait.
    if (freeCoinsCountdown_ > now + kHourlyBonusInterval) freeCoinsCountdown_ = -1;
    return freeCoinsCountdown_ - now;
}

// Gives the seconds left until the next midnight by clearing the time of day and moving on one
// day: at 21:00 on a day without a clock change that is 10800.
double GameUser::getDiffTimeToRefreshFreeTable() const {
    double now = trustedNow();
    vantorel::VnDate* midnight = vantorel::VnDate::createWithSecondsSince1970(now);
    midnight->setHour(0);
    midnight->setMinute(0);
    midnight->setSecond(0);
    midnight->setDay(midnight->getDay() + 1);
    return midnight->getSecondsSince1970() - now;
}

// ---- The spin ----

int GameUser::spin() {
    if (!currentSlots_) return kSpinStatusNoMachine;
    int bet = getTotalBetCount();
    if (currentSlotsData_ && currentSlotsData_->getFreeSpinCount() > 0) {
        // Free spins are tested before the balance, so they can be played with no coins left. They
        // cost nothing and go into the statistics as a bet of 0, but still earn experience for the
        // bet below.
        currentSlotsData_->setFreeSpinCount(currentSlotsData_->getFreeSpinCount() - 1);
        addAnItemToStatics(kStatisticsItemBet, "0", true);
    } else if (static_cast<long long>(coinsCount_) - bet < 0) {
        // The first shortage of a profile has its own event name. The flag is saved with the
        // profile, so later shortages, also after a restart, use the other name.
        const char* event = outOfCoinsFirst_ ? "Out_Of_Coins" : "Out_Of_Coins_First";
        outOfCoinsFirst_ = true;
        vantorel::VnUmengHelper::event(event, {{"Level", engine::stringf("Level_%d", level_)},
                                               {"Slots_Index", engine::stringf("Slots_Index_%d", currentSlotsIndex_ + 1)}});
        return kSpinStatusOutOfCoins;
    } else {
        coinsCount_ -= bet;
        addAnItemToStatics(kStatisticsItemBet, std::to_string(bet), true);
    }
    // Win control steps in when the coins left no longer pay another spin at this bet.
    std::array<int, kReelCount> stops{-1, -1, -1, -1, -1};
    if (nextSpinStops_) stops = *nextSpinStops_;
    // A preset serves one spin. The out-of-coins return comes earlier, so a refused spin leaves
    // the preset waiting.
    nextSpinStops_.reset();
    // The balance already lacks this spin's bet. With 120 coins at a bet of 50 the first spin
    // leaves 70 and passes false; the second leaves 20 and passes true.
    currentSlots_->spinReel(static_cast<long long>(coinsCount_) - bet < 0, stops[0], stops[1], stops[2], stops[3], stops[4]);
    addExp(calExpByBet(bet));
    // Opens this spin's row in the Exp column; addCurrentDiamondCount() later adds to it.
    addAnItemToStatics(kStatisticsItemExp, "0", true);
    return kSpinStatusSpun;
}

// One negative stop refuses the whole set and leaves an earlier preset in force. Negative values
// are kept out because spin() passes -1 where nothing is preset.
bool GameUser::setNextSpinStops(const std::array<int, kReelCount>& stops) {
    for (int stop : stops)
        if (stop < 0) {
            LogUtil::error("setNextSpinStops: stop %d is negative", stop);
            return false;
        }
    nextSpinStops_ = stops;
    return true;
}

SpinResult* GameUser::spinDone() {
    clearShownSymbol();
    VN_REQUIRE(currentSlots_, nullptr);
    SpinResult* result = currentSlots_->spinDone(getLineCount());
    // Retained because updateSpinResult() and getRewardCurrentSpin() read the result after this
    // call.
    engine::assignRetained(spinResult_, result);
    int freeSpins = result->getScatterRewardCount();
    // Added before updateSpinResult() runs, which uses the count to tell whether a free-spin
    // series goes on.
    if (currentSlotsData_) currentSlotsData_->setFreeSpinCount(coinmath::sum(currentSlotsData_->getFreeSpinCount(), freeSpins));
    if (freeSpins > 0)
        vantorel::VnUmengHelper::event("Free_Spin", {{"Slots_Index", engine::stringf("Slots_Index_%d", currentSlotsIndex_ + 1)},
                                                     {"Scatter_Reward_Count", engine::stringf("Scatter_Reward_Count_%d", freeSpins)}});
    // The win count is in hundredths of the bet, so 250 is passed on as a rate of 2.5.
    WinningControlHandler::getInstance()->contrastRate(static_cast<float>(result->getWinCount()) / 100.0f, freeSpins > 0,
                                                       result->getBonusGameCount() > 0);
    return result;
}

void GameUser::updateSpinResult() {
    int bet = getCurrentBet();
    int freeSpins = getFreeSpinCount();
    // The count is what remains after this spin. At 1 the next spin will end the series, so the
    // flag is set; that spin leaves 0, clears the flag and keeps the series total; the paid spin
    // after it finds the flag clear and starts the total again from 0.
    if (freeSpins == 1) {
        finalFreeSpin_ = true;
    } else if (freeSpins < 1) {
        if (finalFreeSpin_)
            finalFreeSpin_ = false;  // this spin ended a series, whose total stays
        else
            winCount_ = 0;
    }
    // Without a result from spinDone() no coins are paid and no event is sent.
    if (!spinResult_) {
        LogUtil::error("m_pSpinResult == NULL");
        winCount_ = 0;
        return;
    }
    // A bet of 50 with a win count of 250 pays 50 * 250 / 100 = 125 coins.
    int won = coinmath::hundredths(bet, spinResult_->getWinCount());
    winCount_ = coinmath::sum(winCount_, won);
    // The balance gets this spin's win, not the running total in winCount_, so earlier spins of a
    // series are not paid twice. No coin notification is posted here.
    coinsCount_ = coinmath::sum(coinsCount_, won);
    const char* tier = winTierName(won, bet);
    vantorel::VnUmengHelper::event("Spin", {{"Bet", engine::stringf("Bet_%d", bet)},
                                            {"Slots_Index", engine::stringf("Slots_Index_%d", currentSlotsIndex_ + 1)},
                                            {"Result", tier}});
    addAnItemToStatics(kStatisticsItemWinCount, std::to_string(won), true);
    addAnItemToStatics(kStatisticsItemResult, tier, true);
    if (!editorMode()) DataSource::saveDataSource();
}

// Covers the last spin alone, while winCount_ can hold a whole series. It is worked out from the
// bet as it stands now, so changing the bet changes the answer.
int GameUser::getRewardCurrentSpin() const {
    return spinResult_ ? coinmath::hundredths(getCurrentBet(), spinResult_->getWinCount()) : 0;
}

// ---- Double-up ----

unsigned GameUser::doubleUp(int guess) {
    // The stake is the whole last win, which is already in the balance, so it is taken back before
    // the card is drawn. If the coins no longer cover it, the method returns 0 with the cards and
    // coins unchanged.
    int stake = winCount_;
    if (costProduct(stake, kIAPProductTypeCoins) != 1) return 0;
    int drawn = CCRandomUtil::randomRangeInt(kCardTypeClub, kCardTypeDiamond);
    // Works on a copy, so a caller holding the old record does not see it change. Dropping the
    // oldest card before adding the new one keeps the length that isValidCardRecord() demands on
    // load.
    auto* record = engine::Array::createWithArray(cardRecord_ ? cardRecord_ : engine::Array::create());
    if (!record->empty()) record->removeObjectAtIndex(0);
    record->addObject(engine::Integer::create(drawn));
    setCardRecord(record);

    bool colourGuess = guess == kCardTypeRed || guess == kCardTypeBlack;
    bool won = false;
    // A colour covers two of the four suits and pays double; a single suit pays four times the
    // stake.
    int multiplier = colourGuess ? 2 : 4;
    if (guess >= kCardTypeClub && guess <= kCardTypeDiamond)
        won = drawn == guess;
    else if (guess == kCardTypeRed)
        won = drawn == kCardTypeHeart || drawn == kCardTypeDiamond;
    else if (guess == kCardTypeBlack)
        won = drawn == kCardTypeClub || drawn == kCardTypeSpade;
    if (won) {
        // The stake has already been taken, so winning on a suit with 50 credits 200, a gain of
        // 150. The new total is also what a further double-up would stake.
        winCount_ = coinmath::product(multiplier, stake);
        chargeProduct(winCount_, kIAPProductTypeCoins);
    }
    std::string result = std::string(won ? "win_" : "lose_") + (colourGuess ? "double" : "quadrupl");
    vantorel::VnUmengHelper::event(
        "Double_Up_Card", {{"result", result},
                           {"Select_Type", std::string("Select_Type_") + cardName(guess)},
                           {"Diamond_Cost", engine::stringf("Diamond_Cost_%d", reportedDiamondCost(diamondCostCountInDoubleUp_))},
                           {"Result_Type", std::string("Result_Type_") + cardName(drawn)}});
    // Needed for a lost guess, where chargeProduct() did not run and the stake and new card are
    // still unsaved.
    DataSource::saveDataSource();
    return static_cast<unsigned>(drawn);
}

// ---- Other ----

void GameUser::setTestData() {
    // Writes the fields directly, so no notification, unlock or save follows.
    coinsCount_ = 100000000;
    level_ = 11;
    spinCountForInterference_ = 0;
    currentWinControlIndex_ = 0;
}

// Counts the bonus and scatter symbols shown since spinDone() last cleared the counts; other
// symbols are ignored.
void GameUser::addAShownSymbol(int symbolType) {
    if (symbolType == kSymbolBonus)
        ++shownBonusCount_;
    else if (symbolType == kSymbolScatter)
        ++shownScatterCount_;
}

void GameUser::clearShownSymbol() {
    shownBonusCount_ = 0;
    shownScatterCount_ = 0;
}

int GameUser::getCurrentDiamondCount() const {
    return GameConfig::sharedGameConfig()->getDiamondCount(getCurrentBet(), level_);
}

void GameUser::addCurrentDiamondCount(int n) {
    int exp = coinmath::product(n, getCurrentDiamondCount());
    // May raise the level, with the unlocking and saving that addExp() does then.
    addExp(exp);
    addAnItemToStatics(kStatisticsItemExp, std::to_string(exp), false);
}

// The next recorded item builds the columns again.
void GameUser::clearStatistics() { engine::releaseAndClear(statistics_); }

void GameUser::addAnItemToStatics(int kind, const std::string& value, bool append) {
    if (!editorMode() || kind < kStatisticsItemBet || kind > kStatisticsItemRemark) return;
    if (!statistics_) {
        engine::assignRetained(statistics_, engine::Dictionary::create());
        // All columns are made together, so the lookup below finds an array for every kind that
        // passed the range check.
        for (const char* column : kStatisticsColumns) statistics_->setObject(engine::Array::create(), column);
    }
    auto* column = static_cast<engine::Array*>(statistics_->objectForKey(kStatisticsColumns[kind - 1]));
    bool appendOnly = kind == kStatisticsItemResult || kind == kStatisticsItemRemark;
    // Result and Remark hold text that cannot be summed, so they get a new row whatever append
    // says; an empty Exp column has no row to add to yet.
    if (append || appendOnly || (kind == kStatisticsItemExp && column->empty())) {
        column->addObject(engine::String::create(value));
        return;
    }
    auto* last = dynamic_cast<engine::String*>(column->lastObject());
    // With no earlier row to add to, the value is dropped.
    if (!last) return;
    if (kind == kStatisticsItemLevel) {
        char buffer[64];
        // Level values are summed as decimals: "1.50" and "0.25" become "1.75".
        std::snprintf(buffer, sizeof buffer, "%0.2f", last->doubleValue() + engine::String::create(value)->doubleValue());
        column->replaceObjectAtIndex(column->count() - 1, engine::String::create(buffer));
    } else if (kind == kStatisticsItemBet) {
        column->addObject(engine::String::create(value));
    } else {
        // The remaining kinds are whole numbers added into the last row, so "30" and "12" become
        // "42"; the 64-bit sum is clamped before it is written back.
        long long sum = static_cast<long long>(last->intValue()) + engine::String::create(value)->intValue();
        column->replaceObjectAtIndex(column->count() - 1, engine::String::create(std::to_string(coinmath::clamp(sum))));
    }
}
