/*
 * Puts a player profile through two economy trials and writes each one to a CSV file. The money
 * trial overwrites the profile and then loops over spin, spinDone and updateSpinResult, paying
 * bonus and level-up coins itself, while the profile's statistics dictionary collects the columns
 * that MoneyTestFile turns into rows. The level-up projection plays nothing: it divides the
 * experience a level needs by what an average spin earns, using SlotsExpectedReturn. Both halves
 * of it share one dictionary and one report, and the machine index must be set before each half,
 * because projectLevels reads the user's current machine. A static SavedLevel links testLevelup to
 * a later resetLevelInfo.
 */
#include "tools/GameUserTester.h"

#include <cstdio>
#include <ctime>

#include "config/AppSetting.h"
#include "config/GameConfig.h"
#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Value.h"
#include "kit/LogUtil.h"
#include "model/rules/Bet.h"
#include "model/rules/BonusHandler.h"
#include "model/rules/Slots.h"
#include "model/rules/SpinResult.h"
#include "tools/SlotsExpectedReturn.h"

namespace slots::tools {

namespace {

// The statistics columns in the order the money test writes them.
constexpr const char* kColumns[] = {"Bet", "WinCount", "CoinsCount", "Result", "Exp", "Level", "Remark"};

// Machine 0 hands over to machine 1 at this level.
constexpr int kSecondMachineLevel = 10;

// Gives 0 when there is no bet for the level; projectLevels then finds 0 experience per spin and
// lists the level as skipped.
int maxBetAt(int level) {
    BetHandler* bets = BetHandler::getInstance();
    Bet* bet = bets->getBetWithIndex(bets->getMaxBetIndex(level));
    return bet ? bet->getBetValue() : 0;
}

// Writes the statistics gathered so far as rows "Spin n,..." and drops them.
class MoneyTestFile {
public:
    // A failed open leaves file_ null. The other methods test for that, so the run goes on without
    // a file and close() returns false.
    explicit MoneyTestFile(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
        if (file_) std::fputs("Spin,Bet,Win,Coins,Result,Exp,Level,Remark\n", file_);
    }
    ~MoneyTestFile() {
        if (file_) std::fclose(file_);
    }
    MoneyTestFile(const MoneyTestFile&) = delete;
    MoneyTestFile& operator=(const MoneyTestFile&) = delete;

    // The Bet column sets the number of rows, and entry i of every other column is taken to belong
    // to the same spin. Without an open file the loop is skipped, but the statistics are still
    // cleared, so memory stays bounded either way.
    void flush(GameUser* user) {
        engine::Dictionary* statistics = user->getStatistics();
        if (!statistics) return;
        auto column = [&](const char* name) { return dynamic_cast<engine::Array*>(statistics->objectForKey(name)); };
        engine::Array* bets = column("Bet");
        std::size_t rows = bets ? bets->count() : 0;
        for (std::size_t i = 0; i < rows && file_; ++i) {
            // written_ carries on across flushes: after a first flush of 10,000 rows the next one
            // starts at "Spin 10001".
            std::string line = "Spin " + std::to_string(++written_);
            for (const char* name : kColumns) {
                engine::Array* values = column(name);
                auto* entry = values ? dynamic_cast<engine::String*>(values->objectAtIndex(i)) : nullptr;
                // The comma goes out even when the entry is missing, which keeps the later columns
                // under their headings.
                line += ",";
                if (entry) line += entry->getString();
            }
            line += "\n";
            if (std::fputs(line.c_str(), file_) < 0) failed_ = true;
        }
        // Without this the next flush would write the same rows again.
        user->clearStatistics();
    }
    void note(const std::string& line) {
        if (file_ && std::fputs(line.c_str(), file_) < 0) failed_ = true;
    }
    bool close() {
        bool ok = file_ && !failed_;
        // Buffered rows may reach the disk only in fclose, so a full disk can show up here first.
        // file_ is set to null afterwards so that the destructor does not close it a second time.
        if (file_ && std::fclose(file_) != 0) ok = false;
        file_ = nullptr;
        return ok;
    }

private:
    FILE* file_;
    long long written_ = 0;
    bool failed_ = false;
};

struct SavedLevel {
    bool saved = false;
    int level = 1;
    int exp = 0;
    int nextMax = 0;
};
// One record serves the whole process: a second testLevelup overwrites what the first one saved.
SavedLevel& savedLevel() {
    static SavedLevel saved;
    return saved;
}

// Diamonds per paid spin including the free spins it wins, from the machine's combinations.
double diamondsPerPaidSpin(Slots* slots) {
    SlotsExpectedReturn expected(slots);
    // Called for its side effect: it fills the combination table that probability() reads below.
    expected.getSlotsExpectedReturn();
    double d = expected.getDiamondExpectedReturn();
    double freeSpins = 0.0;
    for (int n = 5; n >= 3; --n)
        freeSpins += static_cast<double>(expected.rewardOf(kSymbolScatter, n)) * expected.probability(kSymbolScatter, n);
    // Counts the free spins won by the paid spin, but not those won during free spins. With 0.5
    // diamonds a spin and 0.2 free spins a spin the result is 0.5 * 1.2 = 0.6.
    return d * (1.0 + freeSpins);
}

// Finds the array under the key or creates it, so testNextSlotLevelup also accepts a dictionary
// that lacks these arrays.
engine::Array* arrayIn(engine::Dictionary* projection, const char* key) {
    auto* a = dynamic_cast<engine::Array*>(projection->objectForKey(key));
    if (!a) {
        a = engine::Array::create();
        projection->setObject(a, key);
    }
    return a;
}

// Projects levels [first, last] on the current machine into the projection.
void projectLevels(GameUser* user, int first, int last, engine::Dictionary* projection, LevelupReport* report) {
    Slots* slots = user->getCurrentSlots();
    if (!slots || first > last) return;
    const double t = diamondsPerPaidSpin(slots);
    GameConfig* config = GameConfig::sharedGameConfig();
    engine::Array* spinsOut = arrayIn(projection, "LevelupExpecet");
    engine::Array* moneyOut = arrayIn(projection, "MoneyExpect");
    engine::Array* expOut = arrayIn(projection, "ExpExpect");
    // ExpExpect is a cumulative curve. Picking up its last entry lets the levels on machine 1
    // continue from the total reached on machine 0 instead of starting again at 0.
    long long running = 0;
    if (expOut->count() > 0)
        if (auto* last = dynamic_cast<engine::String*>(expOut->lastObject()))
            running = std::strtoll(last->getCString(), nullptr, 10);
    for (int level = first; level <= last; ++level) {
        LevelProjection p;
        p.level = level;
        p.maxBet = maxBetAt(level);
        // The diamond share is cut to a whole number: a bet of 5 with t = 0.3 gives 5 + 1 = 6
        // experience per spin.
        p.expPerSpin = p.maxBet + static_cast<long long>(static_cast<double>(p.maxBet) * t);
        p.expRequired = config->getLevelExp(level);
        // A level that earns nothing per spin would take forever; it is left out.
        if (p.expPerSpin <= 0) {
            if (report) report->skipped.push_back(level);
            continue;
        }
        // Rounds down: 100 experience at 6 per spin gives 16 spins, which earn 96.
        p.spins = p.expRequired / p.expPerSpin;
        p.money = p.spins * p.maxBet;
        spinsOut->addObject(engine::String::createWithFormat("%lld", p.spins));
        moneyOut->addObject(engine::String::createWithFormat("%lld", p.money));
        for (long long i = 0; i < p.spins; ++i) {
            running += p.expPerSpin;
            expOut->addObject(engine::String::createWithFormat("%lld", running));
        }
        // Repeats the level's final total, so a level of 16 spins adds 17 entries and a level of 0
        // spins still adds one.
        expOut->addObject(engine::String::createWithFormat("%lld", running));
        if (report) report->levels.push_back(p);
    }
}

}  // namespace

MoneyTestReport testRunningOutMoney(GameUser* user, long long spinCap, const std::function<void(long long)>& progress,
                                    long long flushEvery) {
    MoneyTestReport report;
    // Must stay ahead of the setters below, which wipe the profile's machine data, coins, level
    // and experience.
    if (!AppSetting::currentAppSetting()->getIsEditerModeOn()) return report;
    report.ran = true;
    GameConfig* config = GameConfig::sharedGameConfig();

    user->getSlotsDataDic()->removeAllObjects();
    user->clearStatistics();
    user->setCoinsCount(GameUser::kNewProfileCoins);
    user->setLevel(1);
    user->setCurrentLevelExp(0);
    user->setNextLevelMaxExp(config->getLevelExp(1));
    user->clearLevelUp();
    user->setCurrentSlotsIndex(0);
    user->updataToMaxBet(true);

    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::snprintf(name, sizeof name, "%02d-%02dtest_running_out_money.csv", local.tm_min, local.tm_sec);
    report.file = engine::FileUtils::getInstance()->getWritablePath() + name;
    MoneyTestFile file(report.file);

    BonusHandler* bonuses = BonusHandler::getInstance();
    while (true) {
        // Tested before the spin, so the count never passes the cap; a cap of 0 plays nothing and
        // reports capped.
        if (report.spins >= spinCap) {
            report.capped = true;
            break;
        }
        // Lives for one iteration, so temporaries autoreleased during a spin go at its end instead
        // of piling up over millions of spins.
        engine::AutoreleaseScope scope;
        // Any status other than kSpinStatusSpun ends the run with capped still false.
        if (user->spin() != kSpinStatusSpun) break;
        ++report.spins;
        SpinResult* result = user->spinDone();
        user->updateSpinResult();
        std::string remark;
        // Read before the level-up step, which may raise the bet: the bonus game pays on the bet
        // this spin was played at.
        int bet = user->getCurrentBet();
        if (result && result->getBonusGameCount() > 0) {
            long long coins = static_cast<long long>(bonuses->getARandomResult(user->getCurrentSlotsIndex())) * bet;
            user->addCoins(static_cast<int>(coins));
            user->addAnItemToStatics(kStatisticsItemWinCount, std::to_string(coins) + "f", false);
            remark += engine::stringf("Bonus %lld | ", static_cast<long long>(coins));
        }
        if (result && result->getScatterRewardCount() > 0) remark += " scatter | ";
        if (user->isLevelUp()) {
            int coins = user->levelUp();
            user->clearLevelUp();
            user->updataToMaxBet(true);
            user->addAnItemToStatics(kStatisticsItemWinCount, std::to_string(coins), false);
            remark += engine::stringf("Level Up %lld | ", static_cast<long long>(user->getLevel()));
            // The index test makes the move happen once: afterwards the index is 1 and later
            // level-ups skip this block.
            if (user->getLevel() >= kSecondMachineLevel && user->getCurrentSlotsIndex() == 0) {
                user->setCurrentSlotsIndex(1);
                user->updataToMaxBet(true);
            }
        }
        int needed = user->getNextLevelMaxExp();
        // Shows progress as a fraction of a level: level 3 with 50 of 200 experience becomes 3.25.
        // The guard avoids dividing by zero when no experience is needed.
        double level = user->getLevel() + (needed > 0 ? static_cast<double>(user->getCurrentLevelExp()) / needed : 0.0);
        char levelText[64];
        std::snprintf(levelText, sizeof levelText, "%0.2f", level);
        // These three entries are added on every spin, with an empty remark if nothing happened,
        // so they stay in step with the rows. The coins are read last and include any bonus and
        // level-up pay.
        user->addAnItemToStatics(kStatisticsItemLevel, levelText, true);
        user->addAnItemToStatics(kStatisticsItemRemark, remark, true);
        user->addAnItemToStatics(kStatisticsItemCoinsCount, std::to_string(user->getCoinsCount()), true);
        // A flushEvery of 0 or less turns the periodic flush off and also keeps the remainder from
        // dividing by zero; all rows then wait for the flush after the loop.
        if (flushEvery > 0 && report.spins % flushEvery == 0) file.flush(user);
        if (progress && report.spins % 1000 == 0) progress(report.spins);
    }
    // Writes the rows left since the last periodic flush. It has to come before the note, which
    // belongs at the end of the file.
    file.flush(user);
    if (report.capped) file.note("Capped after " + std::to_string(report.spins) + " spins: the coins never ran out\n");
    report.written = file.close();
    LogUtil::info(report.written ? "Write succeed" : "Write failed");
    report.level = user->getLevel();
    report.coins = user->getCoinsCount();
    report.machine = user->getCurrentSlotsIndex();
    return report;
}

engine::Dictionary* testLevelup(GameUser* user, int maxLevel, LevelupReport* report) {
    SavedLevel& saved = savedLevel();
    saved = {true, user->getLevel(), user->getCurrentLevelExp(), user->getNextLevelMaxExp()};
    user->setCurrentSlotsIndex(0);

    auto* projection = engine::Dictionary::create();
    // All five arrays exist from the start, so a reader finds each key even if nothing is added;
    // the projection leaves LevelupTest and ExpTest empty.
    for (const char* key : {"LevelupExpecet", "MoneyExpect", "ExpExpect", "LevelupTest", "ExpTest"})
        projection->setObject(engine::Array::create(), key);
    // The CSV rows are built from the report's levels, so a local one is used when the caller
    // passes none.
    LevelupReport local;
    LevelupReport* out = report ? report : &local;
    // With maxLevel 25 this covers levels 1 to 10 and the next call 11 to 25; with maxLevel 6 it
    // covers 1 to 6 and the next call is skipped.
    projectLevels(user, 1, std::min(maxLevel, kSecondMachineLevel), projection, out);
    if (maxLevel > kSecondMachineLevel) testNextSlotLevelup(user, maxLevel, projection, out);

    Bet* first = BetHandler::getInstance()->getBetWithIndex(0);
    out->firstBet = first ? first->getBetValue() : 0;
    out->file = engine::FileUtils::getInstance()->getWritablePath() + "levelup.csv";
    if (FILE* f = std::fopen(out->file.c_str(), "w")) {
        bool ok = std::fprintf(f, "Level,SpinCount,MoneyCount, MaxBet,ExpRequired\n1,0,0,%d,0\n", out->firstBet) > 0;
        // A row is labelled with the level reached: the spins spent on level 1 appear in row 2,
        // beside the maximum bet of level 2. Skipped levels have no row. Testing ok last means a
        // failed row does not stop the later ones from being written.
        for (const LevelProjection& p : out->levels)
            ok = std::fprintf(f, "%d, %lld, %lld, %d, %d\n", p.level + 1, p.spins, p.money, maxBetAt(p.level + 1),
                              p.expRequired) > 0 &&
                 ok;
        // fclose stands first in the condition so that the file is closed even when a row has
        // failed.
        out->written = std::fclose(f) == 0 && ok;
    }
    return projection;
}

void testNextSlotLevelup(GameUser* user, int maxLevel, engine::Dictionary* projection, LevelupReport* report) {
    user->setCurrentSlotsIndex(1);
    projectLevels(user, kSecondMachineLevel + 1, maxLevel, projection, report);
}

void resetLevelInfo(GameUser* user) {
    SavedLevel& saved = savedLevel();
    // Without a saved record the defaults would put the player at level 1. The flag is cleared
    // below, so a second call changes nothing until testLevelup saves again.
    if (!saved.saved) return;
    user->setLevel(saved.level);
    user->setCurrentLevelExp(saved.exp);
    user->setNextLevelMaxExp(saved.nextMax);
    saved.saved = false;
}

}  // namespace slots::tools
