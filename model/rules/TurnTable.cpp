/*
 * Draws the wheel's landing sector by weight and turns that sector's amount into bonuses. init()
 * takes the configured arrays, and the free-wheel flag then decides which pair of amounts and
 * weights is read. A draw leaves its base amount and bonuses in the members, and claimBonus() pays
 * whatever the last calculation left there. So the wheel has to be chosen before the draw, and the
 * draw has to come before the claim.
 */
#include "model/rules/TurnTable.h"

#include <algorithm>

#include "config/CCRandomUtil.h"
#include "config/ConfigUtil.h"
#include "config/GameConfig.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldReset.h"
#include "kit/VnNumber.h"
#include "model/data/CoinMath.h"
#include "model/data/GameUser.h"

namespace {

engine::SharedInstance<TurnTable> g_turnTable(engine::ResetStage::Model);

// The paid wheel pays ten times the configured amounts.
constexpr int kPaidWheelFactor = 10;

// A negative index is refused before the cast, which would turn it into a huge unsigned number.
engine::Ref* entryAt(const engine::Array* array, long index) {
    if (!array || index < 0) return nullptr;
    return array->objectAtIndex(static_cast<std::size_t>(index));
}

void retainArray(engine::Array*& member, engine::Array* value) {
    // A missing setting becomes an empty array, so init() can call count() on the free amounts
    // without a null check.
    engine::assignRetained(member, value ? value : engine::Array::create());
}

// The entry at `index` held inside the array (a negative index reads the first entry, one
// past the end the last); 0 for an empty array.
float clampedMultiplier(const engine::Array* array, long index) {
    if (!array || array->empty()) return 0.0f;
    long last = static_cast<long>(array->count()) - 1;
    return static_cast<float>(configvalue::toDouble(entryAt(array, std::clamp(index, 0L, last)), 0.0));
}

}  // namespace

TurnTable* TurnTable::getInstance() {
    if (!g_turnTable.get()) g_turnTable.adopt(new TurnTable)->init();
    return g_turnTable.get();
}

void TurnTable::releaseInstance() {
    g_turnTable.release();
}

TurnTable::~TurnTable() {
    engine::releaseAndClear(freeAmounts_);
    engine::releaseAndClear(freeWeights_);
    engine::releaseAndClear(dayMults_);
    engine::releaseAndClear(levelMults_);
    engine::releaseAndClear(vipMults_);
    engine::releaseAndClear(paidWeights_);
    engine::releaseAndClear(paidAmounts_);
}

bool TurnTable::init() {
    GameConfig* config = GameConfig::sharedGameConfig();
    engine::Dictionary* cfg = config->getTurnTableCfg();
    retainArray(freeAmounts_, arrayAtPath(dictionaryAtPath(cfg, "Free", nullptr), "NumbersInSector", nullptr));
    retainArray(freeWeights_, arrayAtPath(dictionaryAtPath(cfg, "Free", nullptr), "Distribution", nullptr));
    retainArray(dayMults_, arrayAtPath(cfg, "MultBonus", nullptr));
    retainArray(levelMults_, arrayAtPath(cfg, "ExLevelBonus", nullptr));
    retainArray(vipMults_, arrayAtPath(cfg, "ExVIPBonus", nullptr));
    retainArray(paidWeights_, arrayAtPath(dictionaryAtPath(cfg, "Pay", nullptr), "Distribution", nullptr));
    retainArray(paidAmounts_, arrayAtPath(dictionaryAtPath(cfg, "Pay", nullptr), "NumbersInSector", nullptr));
    // The free wheel's amounts set the count for both wheels: a paid draw walks this many sectors
    // too.
    sectorCount_ = static_cast<int>(freeAmounts_->count());
    daysMax_ = config->getContinusDaysMax();
    levelMax_ = intAtPath(cfg, "BonusLevelMax", 0);
    vipMax_ = intAtPath(cfg, "BonusVIPMax", 0);
    return true;
}

int TurnTable::getRewordCoinsNumberByIndex(int index) const { return getRewordCoinsNumberByIndex(index, true); }

int TurnTable::getRewordCoinsNumberByIndex(int index, bool timesTen) const {
    engine::Ref* entry = entryAt(freeTable_ ? freeAmounts_ : paidAmounts_, index);
    int amount = entry ? configvalue::toInt(entry, 0) : 0;
    return !freeTable_ && timesTen ? coinmath::product(amount, kPaidWheelFactor) : amount;
}

float TurnTable::getDistributionByIndex(int index) const {
    engine::Ref* entry = entryAt(freeTable_ ? freeWeights_ : paidWeights_, index);
    return entry ? static_cast<float>(configvalue::toDouble(entry, 0.0)) : 0.0f;
}

float TurnTable::getConsecutiveDaysMult() const {
    GameUser* user = GameUser::currentUser();
    long d = user->getDailyBonusIndex();
    // While checkDailyBonus() holds, the next entry is read: a stored index of 2 reads entry 3.
    // Beyond the end of the table the last entry keeps applying.
    if (user->checkDailyBonus()) ++d;
    return clampedMultiplier(dayMults_, d);
}

float TurnTable::getLevelBonusMult() const {
    // The level is capped first, then every full ten levels moves one entry on: with a cap of 50,
    // level 37 reads entry 3 and level 80 reads entry 5.
    long k = std::min(levelMax_, GameUser::currentUser()->getCurrentLevelInteger()) / 10;
    return clampedMultiplier(levelMults_, k);
}

int TurnTable::calculateBonus(int sector) {
    // Each multiplier works on the base alone, so the bonuses add and do not compound. A base of
    // 1000 with multipliers of 0.5 for level and 2 for days gives 500 + 2000 + 0 = 2500; the base
    // itself is not part of the sum.
    baseAmount_ = getRewordCoinsNumberByIndex(sector);
    float base = static_cast<float>(baseAmount_);
    levelBonus_ = vantorel::VnNumber::saturateToInt(base * getLevelBonusMult());
    consDayBonus_ = vantorel::VnNumber::saturateToInt(base * getConsecutiveDaysMult());
    vipBonus_ = vantorel::VnNumber::saturateToInt(base * getVipBonusMult());
    sumBonus_ = coinmath::sum(coinmath::sum(levelBonus_, consDayBonus_), vipBonus_);
    return sumBonus_;
}

int TurnTable::getRandSectorIndex() {
    // The weights need not add up to a fixed total. With 1, 0 and 3 the draw is over 0 to 4: r =
    // 0.5 lands on sector 0, and r = 1 fails the strict test at sectors 0 and 1 and lands on 2, so
    // the zero weight is not hit.
    float total = 0.0f;
    for (int i = 0; i < sectorCount_; ++i) total += getDistributionByIndex(i);
    float r = CCRandomUtil::randomRangeFloat(0.0f, total);
    int landing = -1;
    float running = 0.0f;
    int lastPositive = -1;
    for (int i = 0; i < sectorCount_; ++i) {
        float weight = getDistributionByIndex(i);
        if (weight > 0.0f) lastPositive = i;
        running += weight;
        if (landing < 0 && r < running) landing = i;
    }
    // Float rounding can leave r at the very top of the walk: the last sector that can be hit
    // takes it; with no weight anywhere the first sector does.
    if (landing < 0) landing = lastPositive >= 0 ? lastPositive : 0;
    // Done as part of the draw, so the bonus getters already match the sector returned.
    calculateBonus(landing);
    return landing;
}

// The sum already includes the consecutive-days bonus, which is also passed on its own.
void TurnTable::claimBonus(bool daily) { GameUser::currentUser()->claimBonus(daily, sumBonus_, consDayBonus_); }
