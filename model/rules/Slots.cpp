/*
 * Builds one slot machine from its settings, draws its reels and turns the symbols on show into
 * wins. Creation reads only ids and a few basics; initSlots() then builds reels, lines and pay
 * table, which a spin needs. spinReel() stores the windows in spinSymbolDic_ and caches them in
 * windows_, from which spinDone() collects all wins into one SpinResult. windows_, lineList_ and
 * payEntries_ are plain pointers into retained containers and have to be rebuilt whenever their
 * container is replaced.
 */
#include "model/rules/Slots.h"

#include <climits>

#include "config/AppSetting.h"
#include "config/ConfigUtil.h"
#include "config/GameConfig.h"
#include "engine/core/Ref.h"
#include "kit/LogUtil.h"
#include "kit/Require.h"
#include "model/data/CoinMath.h"
#include "model/data/GameUser.h"
#include "model/rules/BonusHandler.h"
#include "model/rules/WinningControlHandler.h"

namespace {

// Line wins of at least these many hundredths of the bet open the full-screen tiers.
constexpr int kSuperWinCount = 1500;
constexpr int kMegaWinCount = 1000;
constexpr int kBigWinCount = 500;

// Layout keys of the screen settings and the resolution types they hold numbers for.
struct LayoutKey {
    const char* key;
    vantorel::VnResolutionType type;
};
constexpr LayoutKey kLayoutKeys[] = {
    {"1536_2048", vantorel::kVnResolution1536x2048},
    {"1242_2208", vantorel::kVnResolutionBaseDesign},
    {"1242_2070", vantorel::kVnResolutionBaseVariant2},
    {"1242_1864", vantorel::kVnResolutionBaseVariant1},
};

// The result already carries a reference for the caller, who has to store it by plain assignment
// and release it later. A missing key counts as 0.0 for its resolution.
vantorel::VnResNumber* layoutNumber(const engine::Dictionary* ui, const char* name) {
    auto* number = vantorel::VnResNumber::create();
    const engine::Dictionary* values = dictionaryAtPath(ui, name, nullptr);
    for (const auto& k : kLayoutKeys) number->setNumber(floatAtPath(values, k.key, 0.0f), k.type);
    number->retain();
    return number;
}

int clampToInt(long long v) { return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v)); }

}  // namespace

Slots::Slots() = default;

// windows_, lineList_ and payEntries_ are left out because they hold no references of their own. A
// new retained field needs its line here.
Slots::~Slots() {
    engine::releaseAndClear(reels_);
    engine::releaseAndClear(slotsCfg_);
    engine::releaseAndClear(uiCfg_);
    engine::releaseAndClear(lines_);
    engine::releaseAndClear(spinSymbolDic_);
    engine::releaseAndClear(rewards_);
    engine::releaseAndClear(payList_);
    engine::releaseAndClear(rewardCombination_);
    engine::releaseAndClear(reelSymbolsCount_);
    engine::releaseAndClear(lineResults_);
    engine::releaseAndClear(reelWidth_);
    engine::releaseAndClear(positionX_);
    engine::releaseAndClear(symbolBaseHeight_);
    engine::releaseAndClear(reelPositionY_);
    engine::releaseAndClear(rewardCfg_);
    engine::releaseAndClear(testingResult_);
}

// A finished machine comes back autoreleased, so a caller that keeps it has to retain it.
Slots* Slots::createWithSlotsID(int index) {
    auto* slots = new Slots;
    if (!slots->initWithSlotsID(index)) {
        slots->release();
        return nullptr;
    }
    return engine::autoreleased(slots);
}

bool Slots::initWithSlotsID(int index) {
    machineIndex_ = index;
    slotsID_ = index;
    GameConfig* config = GameConfig::sharedGameConfig();
    engine::Dictionary* cfg = config->getSlotsCfg(index);
    VN_REQUIRE(cfg, false);
    engine::assignRetained(slotsCfg_, cfg);
    engine::assignRetained(uiCfg_, config->getUICfg(index));
    // From here slotsID_ may differ from machineIndex_: index 7 with a "SlotResID" of 2 gives
    // machineIndex_ 7 and slotsID_ 2. A missing key gives 0, not the index.
    slotsID_ = intAtPath(cfg, "SlotResID", 0);
    // initReward() looks up the pay settings by this number, so machines with the same "RewardID"
    // pay alike.
    slotsResID_ = intAtPath(cfg, "RewardID", 0);
    unlockLevel_ = intAtPath(cfg, "UnlockLevel", 1);
    symbolWildSize_ = intAtPath(cfg, "SlotsSymbolWildSize", 1);
    engine::assignRetained(reelSymbolsCount_, arrayAtPath(cfg, "ReelSymbolsCount", nullptr));
    return true;
}

// Does nothing while loaded_ is set; after clearLoaded() the next call builds everything again.
void Slots::initSlots() {
    if (loaded_) return;
    // Released by hand because layoutNumber() returns a retained object; engine::assignRetained()
    // would add a second reference that nothing gives back.
    engine::releaseAndClear(reelWidth_);
    engine::releaseAndClear(positionX_);
    engine::releaseAndClear(symbolBaseHeight_);
    reelWidth_ = layoutNumber(uiCfg_, "SlotsReelWidth");
    positionX_ = layoutNumber(uiCfg_, "SlotsPositionX");
    symbolBaseHeight_ = layoutNumber(uiCfg_, "SlotsSymbolBaseHeight");
    engine::assignRetained(reelPositionY_, dictionaryAtPath(uiCfg_, "SlotsReelPositionY", nullptr));
    engine::assignRetained(lineResults_, engine::Array::create());
    initReel();
    initLines();
    initReward(nullptr);
    if (AppSetting::currentAppSetting()->getIsEditerModeOn()) BonusHandler::getInstance()->getBonusExpect(slotsID_);
    loaded_ = true;
}

void Slots::initReel() {
    auto* reels = engine::Array::createWithCapacity(kReelCount);
    for (int i = 0; i < kReelCount; ++i) reels->addObject(Reel::createWithIndex(i));
    engine::assignRetained(reels_, reels);
}

// Line numbers follow the position in the layout: n grows even when a definition yields no Lines,
// so later lines keep their numbers. If the third of 20 entries fails, linesCount_ is still 20 and
// getLineWithIndex(2) returns null.
void Slots::initLines() {
    linesCount_ = intAtPath(slotsCfg_, "LineCount", 0);
    engine::String* name = stringAtPath(slotsCfg_, "LineCfg", "");
    engine::Array* layout = GameConfig::sharedGameConfig()->getLineCfg(name->getCString(), linesCount_);
    auto* lines = engine::Dictionary::create();
    int n = 0;
    if (layout)
        for (engine::Ref* item : *layout) {
            auto* definition = configvalue::toString(item);
            if (Lines* line = Lines::createWithString(definition)) lines->setObject(line, n);
            ++n;
        }
    linesCount_ = n;
    engine::assignRetained(lines_, lines);
    lineList_.assign(static_cast<std::size_t>(n), nullptr);
    for (const auto& entry : *lines_) lineList_[static_cast<std::size_t>(entry.key.intKey)] = static_cast<Lines*>(entry.value);
}

void Slots::initReward(engine::Dictionary* rewardCfg) {
    if (!rewardCfg) rewardCfg = GameConfig::sharedGameConfig()->getRewardCfg(slotsResID_);
    auto* rewards = engine::Dictionary::create();
    auto* payList = engine::Array::create();
    // The empty containers go in before the settings are checked, so missing settings leave an
    // empty pay table, not the previous one. payEntries_ is cleared with them because its pointers
    // belong to the old payList_.
    engine::assignRetained(rewardCfg_, rewardCfg);
    engine::assignRetained(rewards_, rewards);
    engine::assignRetained(payList_, payList);
    payEntries_.clear();
    VN_REQUIRE(rewardCfg);
    for (const auto& symbolEntry : *rewardCfg) {
        auto* byCount = dynamic_cast<engine::Dictionary*>(symbolEntry.value);
        if (!byCount) continue;
        int symbolType = configvalue::toInt(engine::String::create(symbolEntry.key.text()), 0);
        auto* table = engine::Dictionary::create();
        for (const auto& countEntry : *byCount) {
            int rewardType = configvalue::toInt(engine::String::create(countEntry.key.text()), 0);
            int rewardCount = configvalue::toInt(countEntry.value, 0);
            // A negative pay would take coins for a win, negative free spins take spins away:
            // an edited list may hold them, the game refuses them.
            if (rewardCount < 0) {
                LogUtil::error("GameConfig/Slots_%d/Reward_%d.plist: symbol %s, key %s: reward %d refused (0 or more)",
                               slotsResID_, slotsResID_, symbolEntry.key.text().c_str(), countEntry.key.text().c_str(),
                               rewardCount);
                continue;
            }
            table->setObject(Reward::createWithSymbolType(symbolType, rewardType, rewardCount), rewardType);
        }
        rewards->setObject(table, symbolType);
    }
    // The evaluation order: highest pay first, fewer symbols first on equal pay, otherwise the
    // order of insertion (symbol types ascending, then 5, 4, 3, 2 symbols).
    for (int symbolType = kSymbolWild; symbolType <= kSymbolRegularLast; ++symbolType) {
        // Types 1 to 3 stay out of the pay list, since they don't pay on lines;
        // checkScatterResult() reads the scatter rewards through getReward().
        for (int rewardType = kRewardType5; rewardType >= kRewardType2; --rewardType) {
            Reward* reward = getReward(symbolType, rewardType);
            // An entry that pays 0 is left out, or a line could match it and give a result worth
            // nothing.
            if (!reward || reward->getRewardCount() == 0) continue;
            std::size_t at = payList->count();
            for (std::size_t i = 0; i < payList->count(); ++i) {
                auto* other = static_cast<Reward*>(payList->objectAtIndex(i));
                // Take one symbol paying 500 for five, 250 for four and 250 for three: four goes
                // in behind five, then three goes in front of four. An entry equal in pay and
                // count is passed over, which keeps the order of insertion.
                if (other->getRewardCount() < reward->getRewardCount() ||
                    (other->getRewardCount() == reward->getRewardCount() && other->getRewardType() > rewardType)) {
                    at = i;
                    break;
                }
            }
            payList->insertObject(reward, at);
        }
    }
    for (engine::Ref* item : *payList) {
        auto* reward = static_cast<Reward*>(item);
        payEntries_.push_back({reward->getSymbol()->getTrueSymbolType(), reward->getRewardType(), reward});
    }
}

int Slots::getReelSymbolsCount(int reel) const {
    if (!reelSymbolsCount_ || reel < 0) return 0;
    engine::Ref* value = reelSymbolsCount_->objectAtIndex(static_cast<std::size_t>(reel));
    return value ? configvalue::toInt(value, 0) : 0;
}

Reel* Slots::getReel(int index) const {
    if (!reels_ || index < 0) return nullptr;
    return static_cast<Reel*>(reels_->objectAtIndex(static_cast<std::size_t>(index)));
}

Reward* Slots::getReward(int symbolType, int rewardType) const {
    auto* table = rewards_ ? dynamic_cast<engine::Dictionary*>(rewards_->objectForKey(symbolType)) : nullptr;
    return table ? dynamic_cast<Reward*>(table->objectForKey(rewardType)) : nullptr;
}

// Null covers both an index outside the list and a line whose definition could not be read.
Lines* Slots::getLineWithIndex(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < lineList_.size() ? lineList_[static_cast<std::size_t>(index)] : nullptr;
}

int Slots::getSymbolCount(int reel, int symbolType) const {
    Reel* r = getReel(reel);
    return r ? r->getSymbolCount(symbolType) : 0;
}

int Slots::getSymbolCount(int reel, int row, int symbolType) const {
    Reel* r = getReel(reel);
    return r ? r->getTally(row, symbolType) : 0;
}

int Slots::getLineWinTally(int symbolType, int column) const {
    // The bounds match lineWinTally_, 13 symbol types by 4 columns.
    if (symbolType < 1 || symbolType > 13 || column < 0 || column > 3) return 0;
    return lineWinTally_[symbolType - 1][column];
}

void Slots::clearLineWinTally() {
    for (auto& row : lineWinTally_)
        for (int& v : row) v = 0;
}

float Slots::getSlotsReelWidth() const { return reelWidth_ ? reelWidth_->floatValue() : 0.0f; }
float Slots::getSlotsPositionx() const { return positionX_ ? positionX_->floatValue() : 0.0f; }
float Slots::getSlotsSymbolBaseHeight() const { return symbolBaseHeight_ ? symbolBaseHeight_->floatValue() : 0.0f; }

float Slots::getSlotsReelPostionY(int reel) const {
    if (reel < 0) return 0.0f;
    auto* number = vantorel::VnResNumber::create();
    for (const auto& k : kLayoutKeys) {
        engine::Array* perReel = arrayAtPath(reelPositionY_, k.key, nullptr);
        engine::Ref* value = perReel ? perReel->objectAtIndex(static_cast<std::size_t>(reel)) : nullptr;
        number->setNumber(static_cast<float>(configvalue::toDouble(value, 0.0)), k.type);
    }
    return number->floatValue();
}

// A single -1 makes every reel draw and the other stops are ignored: 3, -1, 7, 0, 2 is a full
// draw.
void Slots::spinReel(bool intervene, int stop0, int stop1, int stop2, int stop3, int stop4) {
    const int stops[kReelCount] = {stop0, stop1, stop2, stop3, stop4};
    bool draw = false;
    for (int s : stops) draw = draw || s == -1;
    int n = reels_ ? static_cast<int>(reels_->count()) : 0;
    for (int k = 0; k < n; ++k) {
        Reel* reel = getReel(k);
        if (draw)
            reel->spin();
        else if (k < kReelCount)
            reel->spin(stops[k]);
    }
    engine::assignRetained(spinSymbolDic_, engine::Dictionary::create());
    // The dictionary is still empty, so this sets the cached windows to null. Otherwise windows_
    // would point into the replaced dictionary, also after the early return below.
    cacheWindows();
    if (n < kReelCount) return;

    bool intervention = false;
    if (!skipSpecialChecks_) {
        WinningControlHandler* control = WinningControlHandler::getInstance();
        // Loaded before the two questions below, so both are answered for the new settings. A
        // designed result is used when the control needs it, or when the caller wants one and the
        // settings are not used up.
        if (intervene) control->loadAWorkingCfg();
        if (control->isNeedIntervention())
            intervention = true;
        else if (intervene)
            intervention = !control->isCfgUseUp();
    }
    for (int k = 0; k < kReelCount; ++k) {
        Reel* reel = getReel(k);
        // Set on each spin, also to false, so that no reel keeps the flag of the spin before. The
        // designed result has to be applied before the window is read, or the dictionary would
        // hold the drawn symbols.
        reel->setIntervention(intervention);
        if (intervention) reel->applyDesignedResult();
        spinSymbolDic_->setObject(reel->getSelectedSymbols(false, slotsID_ == 1), k);
    }
    cacheWindows();
    GameUser* user = GameUser::currentUser();
    user->setSpinCountForInterference(coinmath::sum(user->getSpinCountForInterference(), 1));  // held at the largest int
}

void Slots::setRewardCombination(engine::Dictionary* combination) { engine::assignRetained(rewardCombination_, combination); }

void Slots::setTestingResult(engine::Ref* result) { engine::assignRetained(testingResult_, result); }

// Null is accepted: the cached windows become null too, and line checks then log an error and
// return null.
void Slots::setSpinSymbolDic(engine::Dictionary* windows) {
    engine::assignRetained(spinSymbolDic_, windows);
    cacheWindows();
}

// windows_ is a snapshot. Code that later puts another array into spinSymbolDic_ has to call this
// again, or the evaluation reads the old one.
void Slots::cacheWindows() {
    for (int k = 0; k < kReelCount; ++k)
        windows_[k] = spinSymbolDic_ ? dynamic_cast<engine::Array*>(spinSymbolDic_->objectForKey(k)) : nullptr;
}

// Returns the symbols of all five reels, left to right, or an empty array, never part of a line.
engine::Array* Slots::getLineSymbol(int line) const {
    auto* out = engine::Array::createWithCapacity(kReelCount);
    Lines* definition = getLineWithIndex(line);
    if (!definition) return out;
    if (!spinSymbolDic_) {
        LogUtil::error("Error m_pSpinSymbolDic is NULL");
        return out;
    }
    for (int k = 0; k < kReelCount; ++k) {
        engine::Array* window = windowOf(k);
        int rows = window ? static_cast<int>(window->count()) : 0;
        // A reel without a window is passed as 0 rows and relies on a negative answer, since the
        // window is read right after.
        int row = definition->getPositionInReel(k, rows);
        if (row < 0) {
            out->removeAllObjects();  // a line that misses a window pays nothing
            return out;
        }
        out->addObject(window->objectAtIndex(static_cast<std::size_t>(row)));
    }
    return out;
}

// Pays a line at most once, with the first matching entry of payEntries_, which is the highest
// pay. A win is also counted in lineWinTally_, so evaluating the same windows twice counts it
// twice.
BaseResult* Slots::checkPayLineResult(int line) {
    Lines* definition = getLineWithIndex(line);
    if (!definition) return nullptr;
    if (!spinSymbolDic_) {
        LogUtil::error("Error m_pSpinSymbolDic is NULL");  // as reading the line's symbols says
        return nullptr;
    }
    int types[kReelCount];
    int rows[kReelCount];
    bool allWild = true;
    for (int k = 0; k < kReelCount; ++k) {
        engine::Array* window = windows_[k];
        int rowCount = window ? static_cast<int>(window->count()) : 0;
        rows[k] = definition->getPositionInReel(k, rowCount);
        if (rows[k] < 0) return nullptr;  // a line that misses a window pays nothing
        types[k] = static_cast<Symbol*>(window->data()[static_cast<std::size_t>(rows[k])])->getTrueSymbolType();
        allWild = allWild && types[k] == kSymbolWild;
    }
    const PayEntry* paid = nullptr;
    // Five wilds take the first entry of the whole list, the highest pay of any symbol. They need
    // their own branch because the scan for leading wilds below stops only at another symbol and
    // would run past the array.
    if (allWild) {
        if (!payEntries_.empty()) paid = &payEntries_.front();
    } else {
        // Only two symbols can match from the left: the wild, over the leading wilds, and the
        // first other symbol, over its run with the wilds (a run of wilds alone never pays as
        // another symbol).
        int wilds = 0;
        while (types[wilds] == kSymbolWild) ++wilds;
        int first = types[wilds];
        int run = wilds;
        while (run < kReelCount && (types[run] == first || types[run] == kSymbolWild)) ++run;
        // With wild, wild, 7, wild, 9 the values are wilds = 2, first = 7 and run = 4. A wild
        // entry can match with a need of 2, an entry for 7 with 3 or 4. A 7 entry needing 2 is
        // refused, as the wilds alone would fill it.
        for (const PayEntry& entry : payEntries_) {
            bool match = entry.need >= 1 && ((entry.symbol == kSymbolWild && entry.need <= wilds) ||
                                             (entry.symbol == first && entry.need <= run && entry.need > wilds));
            if (match) {
                paid = &entry;
                break;
            }
        }
    }
    if (!paid) return nullptr;
    auto* result = BaseResult::create();
    result->setBaseResultType(kBaseResultPayLine);
    result->setLineIndex(line);
    result->setBaseRewardCount(paid->reward->getRewardCount());
    result->setRewardType(paid->need);
    result->setSymbolType(paid->symbol);
    // Positions cover all five reels, also those past the paid run; the reward type tells how many
    // symbols the paid entry needs.
    for (int k = 0; k < kReelCount; ++k) result->addPosition(k, rows[k]);
    // Three of symbol type 8 give column 2 and add one to lineWinTally_[7][2].
    int column = kRewardType5 - paid->need;
    if (paid->symbol >= 1 && paid->symbol <= 13 && column >= 0 && column <= 3) ++lineWinTally_[paid->symbol - 1][column];
    return result;
}

// Tested from the highest tier down, so a win gets one tier: 1500 is a super win, 1499 a mega win,
// 999 a big win and 499 none. The entry carries no pay, which is already in the line results.
BaseResult* Slots::checkSpecialLineResult(int winCount) const {
    int type = kBaseResultNone;
    if (winCount >= kSuperWinCount)
        type = kBaseResultSuperWin;
    else if (winCount >= kMegaWinCount)
        type = kBaseResultMegaWin;
    else if (winCount >= kBigWinCount)
        type = kBaseResultBigWin;
    if (type == kBaseResultNone) return nullptr;
    auto* result = BaseResult::create();
    result->setBaseResultType(type);
    return result;
}

// Reads lineResults_, so spinDone() has to store the new line wins first, or the answer is about
// the spin before.
BaseResult* Slots::chechAwesomeWinResult() const {
    if (!lineResults_) return nullptr;
    for (engine::Ref* item : *lineResults_)
        if (static_cast<BaseResult*>(item)->getRewardType() == kRewardType5) {
            auto* result = BaseResult::create();
            result->setBaseResultType(kBaseResultFiveOfKind);
            return result;
        }
    return nullptr;
}

// Each hit adds one to the count and, with a `result`, one position, so the two agree.
int Slots::countInWindows(int trueType, BaseResult* result) const {
    int count = 0;
    for (int k = 0; k < kReelCount; ++k) {
        engine::Array* window = windowOf(k);
        if (!window) continue;
        for (std::size_t row = 0; row < window->count(); ++row)
            if (static_cast<Symbol*>(window->data()[row])->getTrueSymbolType() == trueType) {
                ++count;
                if (result) result->addPosition(k, static_cast<int>(row));
            }
    }
    return count;
}

BaseResult* Slots::checkDiamondResult() {
    if (countInWindows(kSymbolDiamond, nullptr) == 0) return nullptr;
    auto* result = BaseResult::create();
    int count = countInWindows(kSymbolDiamond, result);
    GameUser* user = GameUser::currentUser();
    if (!skipDiamondExp_) user->addCurrentDiamondCount(count);
    result->setBaseResultType(kBaseResultDiamond);
    // The user's count is read after the add above. A count of 40 with 3 diamonds gives 120; the
    // product is formed in long long so that it cannot overflow before clampToInt() holds it.
    result->setBaseRewardCount(clampToInt(static_cast<long long>(user->getCurrentDiamondCount()) * count));
    return result;
}

BaseResult* Slots::checkBonusResult() const {
    // More than three symbols still make one bonus entry, which keeps the full number.
    if (countInWindows(kSymbolBonus, nullptr) < 3) return nullptr;
    auto* result = BaseResult::create();
    int count = countInWindows(kSymbolBonus, result);
    result->setBaseResultType(kBaseResultBonus);
    result->setSpecialSymbolCount(count);
    return result;
}

BaseResult* Slots::checkScatterResult() const {
    int count = countInWindows(kSymbolScatter, nullptr);
    // Only the highest reward within reach is paid. Four scatters with a reward just for three
    // skip 5 and 4 and pay the one for three, while the symbol count stays 4; six scatters pay as
    // five.
    for (int n = kRewardType5; n >= kRewardType2; --n) {
        Reward* reward = n <= count ? getReward(kSymbolScatter, n) : nullptr;
        if (!reward || reward->getRewardCount() <= 0) continue;
        auto* result = BaseResult::create();
        countInWindows(kSymbolScatter, result);
        result->setBaseResultType(kBaseResultScatter);
        result->setBaseRewardCount(reward->getRewardCount());
        result->setSpecialSymbolCount(count);
        return result;
    }
    return nullptr;
}

// Entries get running keys from 0 in a fixed order: diamonds, tier or five of a kind, bonus,
// scatter, then line wins. Three diamonds and two lines worth 600 together give diamonds at 0, a
// big win at 1 and the lines at 2 and 3. Lines without a definition add nothing, so a `lineCount`
// above the number of lines does no harm.
SpinResult* Slots::spinDone(int lineCount) {
    auto* results = engine::Array::create();
    for (int line = 0; line < lineCount; ++line)
        if (BaseResult* r = checkPayLineResult(line)) results->addObject(r);
    engine::assignRetained(lineResults_, results);

    auto* spin = SpinResult::create();
    int winCount = spin->calculateWinCount(results);
    engine::Dictionary* entries = spin->getBaseResultDic();
    int k = 0;
    if (!skipSpecialChecks_) {
        if (BaseResult* diamonds = checkDiamondResult()) {
            entries->setObject(diamonds, k++);
            spin->setDiamondCount(static_cast<int>(diamonds->positionCount()));
        }
    }
    // A five-of-a-kind line in a spin that reaches a tier shows as the tier alone, and
    // setFiveOfKind() is not called.
    if (BaseResult* tier = checkSpecialLineResult(winCount)) {
        entries->setObject(tier, k++);
    } else if (BaseResult* five = chechAwesomeWinResult()) {
        entries->setObject(five, k++);
        spin->setFiveOfKind(true);
    }
    if (BaseResult* bonus = checkBonusResult()) {
        entries->setObject(bonus, k++);
        spin->setBonusGameCount(1);
        spin->setBonusSymbolCount(bonus->getSpecialSymbolCount());
    }
    if (BaseResult* scatter = checkScatterResult()) {
        entries->setObject(scatter, k++);
        spin->setScatterRewardCount(scatter->getBaseRewardCount());
        spin->setScatterSymbolCount(scatter->getSpecialSymbolCount());
    }
    // These are the same objects lineResults_ holds, so a change to one shows in both places.
    for (engine::Ref* item : *results) entries->setObject(item, k++);
    if (!entries->empty()) spin->setResultType(kSpinResultWin);
    return spin;
}
