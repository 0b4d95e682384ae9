// The player profile: economy, levels, bets, loading and healing, the daily and hourly bonuses.

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Value.h"
#include "kit/DateUtil.h"
#include "kit/VnDate.h"
#include "kit/VnDateKitHelper.h"
#include "kit/VnCoder.h"
#include "kit/VnKeyedArchiver.h"
#include "kit/VnNumber.h"
#include "BuildSettings.h"
#include "model/data/DataSource.h"
#include "tests/model/ModelTestEnv.h"

using slots::test::ModelTestEnv;

namespace {

// Checks the saved player's rules by comparing a GameUser's getters, analytics events and
// notifications after each operation. State comes from a fresh profile or from a save file crafted
// by writeSave and read back through loadWith, which exercises defaults, healing and rescaling.
// The daily and hourly bonus tests also pin the trusted clock and switch the process time zone,
// both of which are process-wide and outlive a single call. In those tests the clock, and the zone
// where it matters, must be set before a check or claim. A reload or restart drops the model
// singletons, so the tests continue with the GameUser pointer it returns.
class ProfileTest : public ::testing::Test {
protected:
    // Built anew for each test and torn down with it, so coins, levels or files changed by one
    // test do not reach the next. As a base class member it already exists when a derived
    // fixture's SetUp runs.
    ModelTestEnv env;

    // Writes a save file whose player record is exactly `fields` (key -> VnNumber or array).
    void writeSave(engine::Dictionary* fields) {
        // The archive holds an object as a pair: the class name to rebuild and the dictionary of
        // its fields. The pair sits under "gameUser" in the root, and the other records are left
        // out.
        auto* wrapper = engine::Dictionary::create();
        wrapper->setObject(engine::String::create(vantorel::kVnCoderClassName), vantorel::kVnCodingClassKey);
        wrapper->setObject(fields, vantorel::kVnCodingValueKey);
        auto* root = engine::Dictionary::create();
        root->setObject(wrapper, "gameUser");
        // ASSERT_TRUE leaves the function without a value, so it needs a void function; loadWith
        // returns a pointer and could not hold it.
        ASSERT_TRUE(vantorel::VnKeyedArchiver::archiveDictionarytoFile(root, buildsettings::kSaveFileKey,
                                                                      DataSource::saveFilePath().c_str()));
    }
    // Keys that are not listed are missing from the save and take their load defaults. It must use
    // reload and not restart: restart saves the current player first and would overwrite the
    // crafted file. Any GameUser pointer taken earlier is stale afterwards.
    GameUser* loadWith(std::initializer_list<std::pair<const char*, engine::Ref*>> fields) {
        auto* d = engine::Dictionary::create();
        for (auto& [k, v] : fields) d->setObject(v, k);
        writeSave(d);
        return env.reload();
    }
    // Takes long long so that a test can save numbers an int cannot hold, such as 5,000,000,000.
    static engine::Ref* num(long long v) { return vantorel::VnNumber::create(v); }
};

// Separates two sets of defaults: those of a player with no save, and those used for keys absent
// from an existing save.
TEST_F(ProfileTest, NewProfileAndMissingKeys) {
    GameUser* user = env.user();
    EXPECT_EQ(user->getCoinsCount(), 5000);
    EXPECT_EQ(user->getGemsCount(), 10);
    EXPECT_EQ(user->getLevel(), 1);
    EXPECT_EQ(user->getCurrentLevelExp(), 0);
    EXPECT_EQ(user->getNextLevelMaxExp(), 500);
    EXPECT_EQ(user->getGameEvent(), kGameEventNone);
    EXPECT_EQ(user->getDailyBonusIndex(), -1);
    EXPECT_EQ(user->getCardRecord()->count(), 5u);

    // One valid key is enough to make this a loaded profile, so the remaining getters show the
    // defaults for missing keys. The game event becomes Normal where a new profile has None, and
    // the daily index 0 where a new profile has -1.
    user = loadWith({{"Level", num(1)}});
    EXPECT_EQ(user->getCurrentLevelExp(), 1);  // the load default differs from a new profile's
    EXPECT_EQ(user->getGameEvent(), kGameEventNormal);
    EXPECT_EQ(user->getDailyBonusIndex(), 0);
    EXPECT_EQ(user->getCoinsCount(), 5000);
}

TEST_F(ProfileTest, ExperienceRaisesSeveralLevelsAndRescalesOnLoad) {
    GameUser* user = env.user();
    // One call can pass several thresholds: 2,000 - 500 leaves 1,500 at level 2, and 1,500 - 1,460
    // leaves 40 at level 3, below the next threshold.
    user->addExp(2000);
    EXPECT_EQ(user->getLevel(), 3);
    EXPECT_EQ(user->getCurrentLevelExp(), 40);  // 500 then 1,460 consumed
    EXPECT_TRUE(user->isLevelUp());
    // The last event is compared because the label carries the level that was reached at the end
    // of the climb.
    EXPECT_EQ(env.eventsNamed("Level_Up").back().label, "Current_Level_3");

    // Saved when level 5 needed 10,000 with 5,000 gained; level 5 now needs getLevelExp(5).
    int now = GameConfig::sharedGameConfig()->getLevelExp(5);
    // The saved maximum is kept only as the scale of the saved experience. Half of the old level
    // was done, 5,000 of 10,000, so half of today's requirement must be done after loading.
    user = loadWith({{"Level", num(5)}, {"CurrentLevelExp", num(5000)}, {"NextLevelMaxExp", num(10000)}});
    EXPECT_EQ(user->getNextLevelMaxExp(), now);
    // The product is taken in double, so it cannot overflow an int, and the cast drops the
    // fraction. The expected value has to round the same way as the load.
    EXPECT_EQ(user->getCurrentLevelExp(), static_cast<int>(5000.0 * now / 10000));
}

// Machine data is created by the level gain itself, with no call to choose the machine: the entry
// is absent at level 1 and present at level 4.
TEST_F(ProfileTest, LevelGainsUnlockMachines) {
    GameUser* user = env.user();
    EXPECT_EQ(user->getSlotsDataDic()->objectForKey("Slots_1"), nullptr);
    // The sum is exactly the cost of levels 1 to 3, with nothing over. Reaching level 4 therefore
    // also shows that experience equal to the requirement is enough.
    user->addExp(GameConfig::sharedGameConfig()->getLevelExp(1) + GameConfig::sharedGameConfig()->getLevelExp(2) +
                 GameConfig::sharedGameConfig()->getLevelExp(3));
    EXPECT_EQ(user->getLevel(), 4);
    EXPECT_EQ(user->getUnlockSlotsIndex(), 1);  // machine 1 unlocks at 4
    ASSERT_NE(user->getSlotsDataDic()->objectForKey("Slots_1"), nullptr);
    EXPECT_EQ(user->levelUp(), 400);
}

// Each broken field is healed by itself, and good fields beside it survive: the experience of 100
// is kept although the maximum it was saved with is unusable.
TEST_F(ProfileTest, BrokenSavedValuesTakeNewProfileValues) {
    auto* badCards = engine::Array::create();
    // Five cards is the right count, but 9 lies outside the range 1 to 4, so this covers a bad
    // value and not a bad length.
    for (int v : {1, 2, 9, 3, 4}) badCards->addObject(num(v));
    auto* slotsData = engine::Dictionary::create();
    auto* data = engine::Dictionary::create();
    data->setObject(num(0), "SlotsType");
    // A negative index would reach before the start of the bet list; loading is expected to turn
    // it into 0.
    data->setObject(num(-3), "BetIndex");
    auto* dataWrapper = engine::Dictionary::create();
    dataWrapper->setObject(engine::String::create(vantorel::kVnCoderClassName), vantorel::kVnCodingClassKey);
    dataWrapper->setObject(data, vantorel::kVnCodingValueKey);
    // The dictionary key is deliberately unrelated to the content. The entry is found later under
    // "Slots_0", which comes from the SlotsType of 0 inside it.
    slotsData->setObject(dataWrapper, "whatever");
    GameUser* user = loadWith({{"NextLevelMaxExp", num(0)}, {"GameEvent", num(7)}, {"CardRecord", badCards},
                               {"SlotsDataDic", slotsData}, {"CurrentLevelExp", num(100)}});
    // A saved maximum of 0 cannot serve as a divisor for rescaling, so the level 1 requirement of
    // 500 replaces it and the experience stays unscaled.
    EXPECT_EQ(user->getNextLevelMaxExp(), 500);
    EXPECT_EQ(user->getCurrentLevelExp(), 100);
    EXPECT_EQ(user->getGameEvent(), kGameEventNone);
    ASSERT_EQ(user->getCardRecord()->count(), 5u);
    for (engine::Ref* card : *user->getCardRecord()) {
        int v = static_cast<engine::Integer*>(card)->getValue();
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 4);
    }
    // The stored key is rebuilt from the data.
    auto* restored = dynamic_cast<SlotsData*>(user->getSlotsDataDic()->objectForKey("Slots_0"));
    // The cast gives null both for a missing entry and for one of another class, so this stops the
    // test before the pointer is used.
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->getBetIndex(), 0);
    // 100 + 1,000 gives 1,100; level 1 takes 500, and the remaining 600 is short of the 1,460 for
    // level 2. With a requirement of 0 the subtraction would make no progress.
    user->addExp(1000);  // does not loop or divide by zero
    EXPECT_EQ(user->getLevel(), 2);

    auto* shortCards = engine::Array::create();
    // Here the value is valid but the record is too short, and the load must still give five
    // cards.
    shortCards->addObject(num(2));
    EXPECT_EQ(loadWith({{"CardRecord", shortCards}})->getCardRecord()->count(), 5u);
    // Negative values cover the other side of the range from the 7 and the 0 above.
    user = loadWith({{"GameEvent", num(-1)}, {"NextLevelMaxExp", num(-50)}});
    EXPECT_EQ(user->getGameEvent(), kGameEventNone);
    EXPECT_EQ(user->getNextLevelMaxExp(), 500);
}

// Marks the boundary for each number: 0 is a legal amount of coins, gems or experience and must be
// kept, while level 0 is not, because levels start at 1.
TEST_F(ProfileTest, ImpossibleLoadedValuesTakeNewProfileValues) {
    struct Case {
        const char* key;
        long long saved;
        int (GameUser::*get)() const;
        int loaded;
    } cases[] = {
        {"CoinsCount", -1, &GameUser::getCoinsCount, 5000},       {"CoinsCount", 0, &GameUser::getCoinsCount, 0},
        {"GemsCount", -5, &GameUser::getGemsCount, 10},           {"GemsCount", 0, &GameUser::getGemsCount, 0},
        {"Level", 0, &GameUser::getLevel, 1},                     {"Level", -3, &GameUser::getLevel, 1},
        {"Level", 7, &GameUser::getLevel, 7},                     {"CurrentLevelExp", -20, &GameUser::getCurrentLevelExp, 0},
        {"CurrentLevelExp", 0, &GameUser::getCurrentLevelExp, 0},
    };
    // Each pass writes a save with that one key, so a result cannot be influenced by the key of an
    // earlier case.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.saved));
        GameUser* user = loadWith({{c.key, num(c.saved)}});
        EXPECT_EQ((user->*c.get)(), c.loaded);
    }
    // A profile saved at level 0 levels up again.
    GameUser* user = loadWith({{"Level", num(0)}, {"CurrentLevelExp", num(0)}, {"NextLevelMaxExp", num(0)}});
    // After healing, the level is 1 and its requirement 500, so exactly 500 must raise it to 2.
    user->addExp(500);
    EXPECT_EQ(user->getLevel(), 2);
}

TEST_F(ProfileTest, LevelAndInterventionCountersStopAtTheLargestInt) {
    // The three fields start at their limits so that one more step would overflow a signed int,
    // which is undefined behaviour in C++.
    GameUser* user = loadWith({{"Level", num(INT_MAX)}, {"CurrentLevelExp", num(0)}, {"SpinCountForInterference", num(INT_MAX)}});
    ASSERT_EQ(user->getNextLevelMaxExp(), INT_MAX);
    // The experience now equals the requirement, which would normally raise the level. At the top
    // level it stays full instead of being consumed.
    user->addExp(INT_MAX);
    EXPECT_EQ(user->getLevel(), INT_MAX);
    EXPECT_EQ(user->getCurrentLevelExp(), INT_MAX);
    user->addExp(1);
    EXPECT_EQ(user->getLevel(), INT_MAX);
    Slots* slots = env.chooseMachine(0);
    ASSERT_NE(slots, nullptr);
    // A spin normally counts towards this counter; the counter is already at its maximum and must
    // stay there rather than wrap to a negative number.
    slots->spinReel(false, -1, -1, -1, -1, -1);
    EXPECT_EQ(user->getSpinCountForInterference(), INT_MAX);
}

// Covers the two ways a balance can pass the limit: adding to it at run time and reading a larger
// number from a save.
TEST_F(ProfileTest, CoinsStopAtTheEndsOfTheRange) {
    GameUser* user = env.user();
    user->setCoinsCount(INT_MAX - 5);
    // Only 5 of the 100 coins fit below the limit; the rest is dropped and the balance stays at
    // the limit.
    user->addCoins(100);
    EXPECT_EQ(user->getCoinsCount(), INT_MAX);
    user->chargeProduct(INT_MAX, kIAPProductTypeCoins);
    EXPECT_EQ(user->getCoinsCount(), INT_MAX);
    user->setGemsCount(INT_MAX);
    user->chargeProduct(1, kIAPProductTypeGems);
    EXPECT_EQ(user->getGemsCount(), INT_MAX);
    // Cutting this number to 32 bits would give 705,032,704, a believable but wrong balance, so
    // the load has to clamp before it narrows.
    user = loadWith({{"CoinsCount", num(5000000000LL)}});
    EXPECT_EQ(user->getCoinsCount(), INT_MAX);
}

TEST_F(ProfileTest, CostAndChargeNotifyAndSave) {
    GameUser* user = env.user();
    int coinPosts = 0, gemPosts = 0;
    auto* center = engine::NotificationCenter::getInstance();
    // The two observers are registered under different targets, so each can be removed separately.
    // Their lambdas hold references to local counters and must be gone before the test returns.
    center->addObserver(this, [&](engine::Ref*) { ++coinPosts; }, "kNotificationUpdateCoins");
    center->addObserver(&gemPosts, [&](engine::Ref*) { ++gemPosts; }, "kNotificationUpdateGems");
    struct Case {
        int coins, n, type, status, coinsAfter;
    };
    // Status 1 means accepted, 2 a negative amount and 3 too few coins. Refused costs leave the
    // balance alone, and spending all 100 is allowed. The last case has another product type: it
    // is accepted, but neither takes coins nor posts the coin notification.
    for (auto c : {Case{0, 0, 1, 1, 0}, Case{100, -1, 1, 2, 100}, Case{100, 101, 1, 3, 100}, Case{100, 100, 1, 1, 0},
                   Case{100, 50, 3, 1, 100}}) {
        user->setCoinsCount(c.coins);
        EXPECT_EQ(user->costProduct(c.n, c.type), c.status);
        EXPECT_EQ(user->getCoinsCount(), c.coinsAfter);
    }
    EXPECT_EQ(coinPosts, 2);  // the two paid coin costs, 0 included
    // A new profile has 10 gems, so 11 is refused without a notification, and 10 empties the
    // balance with one.
    EXPECT_EQ(user->costProduct(11, kIAPProductTypeGems), 3);
    EXPECT_EQ(user->costProduct(10, kIAPProductTypeGems), 1);
    EXPECT_EQ(gemPosts, 1);
    user->chargeProduct(7, kIAPProductTypeGems);
    EXPECT_EQ(env.restart()->getGemsCount(), 7);  // charging saved
    center->removeAllObservers(this);
    center->removeAllObservers(&gemPosts);
}

// At level 1 the bets 20 and 50 are unlocked, at indexes 0 and 1. Level 5 extends the list to 100
// and 200, and the index wraps inside whichever range the current level allows.
TEST_F(ProfileTest, BetsWrapWithinTheUnlockedRange) {
    env.chooseMachine(0);
    GameUser* user = env.user();
    EXPECT_EQ(user->getCurrentBet(), 50);  // new machine data starts at the highest unlocked bet
    EXPECT_EQ(user->addBet(), 20);         // past the highest: back to the first
    EXPECT_EQ(user->reduceBet(), 50);      // below the first: the highest
    // Raising the level does not move the bet: it stays at 50, so the next addBet gives 100.
    user->setLevel(5);
    EXPECT_EQ(user->getMaxBet(), 200);
    EXPECT_EQ(user->addBet(), 100);
    user->updataToMaxBet(false);
    EXPECT_EQ(user->getCurrentBet(), 200);
    user->setLevel(1);
    EXPECT_EQ(user->getCurrentBet(), 50);  // never above the level's maximum
    // With free spins pending, the bet is held at index 0 unless the argument is true, which
    // overrides that hold.
    user->getCurrentSlotsData()->setFreeSpinCount(3);
    user->getCurrentSlotsData()->setBetIndex(0);
    user->updataToMaxBet(false);
    EXPECT_EQ(user->getBetIndex(), 0);  // not during free spins
    user->updataToMaxBet(true);
    EXPECT_EQ(user->getBetIndex(), 1);
}

std::tm calendarFields(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // Leaves it to mktime to decide whether daylight saving applies on that date; a fixed 0 would
    // shift summer times by an hour.
    t.tm_isdst = -1;
    return t;
}

// A local time of a calendar day, in seconds since 1970.
double localTime(int year, int month, int day, int hour, int minute) {
    // mktime reads the process time zone, so the same arguments give another moment after TZ has
    // changed.
    std::tm t = calendarFields(year, month, day, hour, minute);
    return static_cast<double>(std::mktime(&t));
}

// A UTC moment, in seconds since 1970.
double utc(int year, int month, int day, int hour, int minute) {
    // timegm ignores the process time zone, which lets the zone-hopping tests name a moment
    // independently of the zone in force.
    std::tm t = calendarFields(year, month, day, hour, minute);
    return static_cast<double>(timegm(&t));
}

// Runs in a zone with daylight saving, so that calendar days of 23 and 25 hours occur, and puts
// the previous zone back afterwards.
class DailyBonusTest : public ProfileTest {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // The text is copied because setenv may invalidate the pointer from getenv. The separate
        // flag tells an unset variable from an empty one, which TearDown must restore differently.
        oldTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "America/New_York", 1);
        tzset();
    }
    void TearDown() override {
        if (hadTz_)
            setenv("TZ", oldTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Freezes the trusted clock at one moment until the next call, so a check and the claim after
    // it see the same time.
    void at(double seconds) {
        vantorel::DateUtil::setTrustedClock([seconds] { return seconds; });
    }
    std::string oldTz_;
    bool hadTz_ = false;
};

TEST_F(DailyBonusTest, DueOnTheNextCalendarDay) {
    GameUser* user = env.user();
    at(localTime(2024, 6, 10, 12, 0));
    // Even an unclaimed bonus is withheld until a server time has arrived; the device clock alone
    // does not open it.
    EXPECT_FALSE(user->checkDailyBonus());  // no server time yet
    ModelTestEnv::serverTimeReceived();
    EXPECT_TRUE(user->checkDailyBonus());  // never claimed

    struct Case {
        double claimed, checked;
        bool due;
        int indexAfter;  // -1: the streak restarted
    };
    // Elapsed hours would give wrong answers here. The spring case is due after 23 hours 15
    // minutes and the first autumn case after 23 hours 55 minutes, yet the last case is not due
    // after 24 hours 40 minutes because the date is the same. Skipping a whole day is due but
    // restarts the streak.
    const Case cases[] = {
        {localTime(2024, 6, 10, 23, 59), localTime(2024, 6, 11, 0, 1), true, 3},
        {localTime(2024, 6, 10, 8, 0), localTime(2024, 6, 10, 23, 0), false, 3},
        {localTime(2024, 6, 10, 8, 0), localTime(2024, 6, 12, 9, 0), true, -1},
        // Across the spring-forward night (10 March 2024) and the fall-back night (3 November).
        {localTime(2024, 3, 9, 23, 30), localTime(2024, 3, 10, 23, 45), true, 3},
        {localTime(2024, 11, 2, 0, 10), localTime(2024, 11, 3, 0, 5), true, 3},
        {localTime(2024, 11, 3, 0, 10), localTime(2024, 11, 3, 23, 50), false, 3},
    };
    for (const auto& c : cases) {
        // Set again for each case because a missed day resets it to -1. A due check leaves it at
        // 3; only a claim advances it.
        user->setDailyBonusIndex(3);
        user->setDailyBonusTime(static_cast<long long>(c.claimed));
        at(c.checked);
        EXPECT_EQ(user->checkDailyBonus(), c.due);
        EXPECT_EQ(user->getDailyBonusIndex(), c.indexAfter);
    }
}

TEST_F(DailyBonusTest, ClaimsAdvanceTheStreakAndHourlyBonusSetsTheCountdownFirst) {
    GameUser* user = env.user();
    ModelTestEnv::serverTimeReceived();
    double now = localTime(2024, 6, 10, 12, 0);
    at(now);
    // The second argument is what is credited, 5,000 + 700, while the third is only reported in
    // the event. The index goes from -1 to 0, reported as day 1.
    user->claimBonus(true, 700, 300);
    EXPECT_EQ(user->getCoinsCount(), 5700);
    EXPECT_EQ(user->getDailyBonusIndex(), 0);
    EXPECT_EQ(user->getDailyBonusTime(), static_cast<long long>(now));
    auto daily = env.eventsNamed("Daily_Bonus");
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0].attributes, (vantorel::VnEventAttributes{
                                       {"Level", "Level_1"}, {"Reward_Count", "Reward_300"}, {"Continuous_Days", "Days_1"}}));

    // The next day's claim: when its coins arrive, and the credit saves, the claim is already
    // recorded, so a crash after that save cannot offer the bonus a second time.
    at(now + 86400);
    long long claimAtCredit = 0;
    // Neither a fresh index of -1 nor a streak position, so an observer that was not called shows
    // up as a failure.
    int indexAtCredit = -2;
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(
        this,
        [&](engine::Ref*) {
            claimAtCredit = user->getDailyBonusTime();
            indexAtCredit = user->getDailyBonusIndex();
        },
        "kNotificationUpdateCoins");
    user->claimBonus(true, 100, 100);
    center->removeAllObservers(this);
    EXPECT_EQ(claimAtCredit, static_cast<long long>(now) + 86400);
    EXPECT_EQ(indexAtCredit, 1);
    // Returns to the first day, so the countdown and the distance to midnight below are measured
    // from the same moment.
    at(now);

    user->claimHourlyBonus();
    EXPECT_EQ(user->getFreeCoinsCountdown(), static_cast<long long>(now) + 7200);
    GameUser* reloaded = env.reload();  // the save made by the credit already holds the countdown
    at(now);
    // 5,000 + 700 + 100 from the daily claims, and 200 from the hourly bonus.
    EXPECT_EQ(reloaded->getCoinsCount(), 6000);
    EXPECT_EQ(reloaded->getFreeCoinsCountdown(), static_cast<long long>(now) + 7200);
    // From noon to the next local midnight, 43,200 seconds.
    EXPECT_DOUBLE_EQ(reloaded->getDiffTimeToRefreshFreeTable(), localTime(2024, 6, 11, 0, 0) - now);
}

// Claims after 2038 keep their time (and reload with it); a claim or countdown written far ahead
// by a wrong clock locks nothing out for years: it is due again once.
TEST_F(DailyBonusTest, TimesPast2038AndDamagedFutureTimes) {
    ModelTestEnv::serverTimeReceived();
    struct Case {
        const char* name;
        double claimAt, checkAt;
    } cases[] = {
        {"2026", localTime(2026, 6, 1, 8, 0), localTime(2026, 6, 1, 12, 0)},
        {"after 2038", localTime(2038, 6, 1, 8, 0), localTime(2038, 6, 1, 12, 0)},
        {"far after 2038", localTime(2150, 6, 1, 8, 0), localTime(2150, 6, 1, 12, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameUser* user = env.user();
        // The same player carries over between cases, so -1 clears the previous case's claim and
        // countdown.
        user->setDailyBonusTime(-1);
        user->setFreeCoinsCountdown(-1);
        at(c.claimAt);
        ASSERT_TRUE(user->checkDailyBonus());
        user->claimBonus(true, 100, 1);
        user->claimHourlyBonus();
        at(c.checkAt);
        EXPECT_FALSE(user->checkDailyBonus());
        // The wait is not cut off at zero: claimed at 8:00 and checked at 12:00, it is 7,200 -
        // 14,400 = -7,200, ready for two hours.
        EXPECT_EQ(user->getHourlyBonusWait(), static_cast<long long>(c.claimAt + 7200 - c.checkAt));
        user = env.reload();
        // The reload dropped the loaded state, so the server time and the frozen clock are
        // supplied again before the next check.
        ModelTestEnv::serverTimeReceived();
        at(c.checkAt);
        EXPECT_EQ(user->getDailyBonusTime(), static_cast<long long>(c.claimAt));
        EXPECT_FALSE(user->checkDailyBonus());
        at(c.checkAt + 86400);
        EXPECT_TRUE(user->checkDailyBonus());
    }

    // Written in 2037 by a server that was wrong, read in 2026.
    GameUser* user = env.user();
    double now = localTime(2026, 6, 1, 12, 0);
    at(now);
    user->setDailyBonusIndex(4);
    user->setDailyBonusTime(static_cast<long long>(localTime(2037, 1, 1, 0, 0)));
    user->setFreeCoinsCountdown(static_cast<long long>(localTime(2037, 1, 1, 2, 0)));
    EXPECT_TRUE(user->checkDailyBonus());
    EXPECT_EQ(user->getDailyBonusIndex(), -1);  // the streak starts over
    // A countdown more than ten years away is treated as finished instead of being waited out.
    EXPECT_LE(user->getHourlyBonusWait(), 0);
    user->claimBonus(true, 100, 1);
    user->claimHourlyBonus();
    EXPECT_FALSE(user->checkDailyBonus());  // once
    EXPECT_EQ(user->getHourlyBonusWait(), 7200);
    // Just inside the limits is an honest claim of today, or a countdown just set.
    user->setDailyBonusTime(static_cast<long long>(now) + 86400);
    EXPECT_FALSE(user->checkDailyBonus());
    user->setFreeCoinsCountdown(static_cast<long long>(now) + 7200);
    EXPECT_EQ(user->getHourlyBonusWait(), 7200);
}

void inZone(const char* tz) {
    // Changing the variable alone is not enough; tzset makes the C library read it again.
    setenv("TZ", tz, 1);
    tzset();
}

// Stepping one zone west every twenty minutes and claiming whenever the bonus is due: the day
// keeps changing in the current zone, but it must also change where the last claim was made.
TEST_F(DailyBonusTest, SteppingWestGivesNoMoreThanTwoClaimsADay) {
    GameUser* user = env.user();
    ModelTestEnv::serverTimeReceived();
    std::vector<double> claims;
    double start = utc(2026, 1, 10, 11, 55);  // 23:55 at UTC+12
    // Twenty minutes a step makes 72 steps a day, so the loop covers three days. Each step west
    // moves the local time back by 40 minutes, until the jump from -11 to +12 carries it into the
    // next date.
    for (int step = 0; step < 3 * 72; ++step) {
        int east = 12 - step % 24;  // +12, +11, ... -11, then +12 again
        // A POSIX zone string counts hours west of Greenwich as positive, hence the reversed sign:
        // UTC+12 is written "ZON-12".
        std::string zone = std::string("ZON") + (east >= 0 ? "-" : "+") + std::to_string(east >= 0 ? east : -east);
        inZone(zone.c_str());
        double now = start + step * 20 * 60;
        at(now);
        if (user->checkDailyBonus()) {
            user->claimBonus(true, 100, 1);
            claims.push_back(now);
        }
    }
    ASSERT_GE(claims.size(), 3u);  // still a bonus every day
    // If the first and third of three successive claims are more than a day apart, no 24 hours can
    // hold three.
    for (std::size_t i = 2; i < claims.size(); ++i) EXPECT_GT(claims[i] - claims[i - 2], 86400) << "claim " << i;
}

// Claim in London just after midnight, check in Mawson (UTC+5) just after its midnight, then in
// Dubai (UTC+4) after London's next midnight.
TEST_F(DailyBonusTest, TheDayMustChangeWhereTheLastClaimWasMadeToo) {
    GameUser* user = env.user();
    ModelTestEnv::serverTimeReceived();
    struct Step {
        const char* zone;
        double at;
        bool due;
    } steps[] = {
        {"Europe/London", utc(2026, 1, 10, 0, 10), true},
        {"Antarctica/Mawson", utc(2026, 1, 10, 19, 30), false},  // 00:30 on the 11th there, still the 10th in London
        {"Asia/Dubai", utc(2026, 1, 11, 0, 20), true},
        {"Europe/London", utc(2026, 1, 11, 1, 0), false},  // 05:00 in Dubai, where it was claimed
        {"Europe/London", utc(2026, 1, 11, 23, 59), false},
        {"Europe/London", utc(2026, 1, 12, 0, 1), true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.zone);
        inZone(step.zone);
        at(step.at);
        EXPECT_EQ(user->checkDailyBonus(), step.due);
        if (step.due) user->claimBonus(true, 100, 1);
    }
    // Three claims on consecutive days take the index from -1 to 2; the refused checks between
    // them do not break the streak.
    EXPECT_EQ(user->getDailyBonusIndex(), 2);
    // The zone of the last claim (London) survives a restart.
    user = env.restart();
    // London is on UTC in January, whereas the earlier claim in Dubai would have left an offset
    // other than 0.
    EXPECT_EQ(user->getDailyBonusUTCOffset(), 0);
}

// The countdown is set and read on the trusted clock, whichever way the device clock is off.
TEST_F(ProfileTest, TheHourlyWaitIsTwoHoursWhateverTheServerOffset) {
    GameUser* user = env.user();
    // The shared object has to exist before the notification is posted, or nothing would receive
    // the server time.
    vantorel::DateUtil::sharedDateUtil();  // listening for the answer
    // The slow server comes first: its countdown ends an hour before the device's present, so it
    // is already over when the second, faster clock takes effect.
    for (double offset : {-3 * 3600.0, 3600.0}) {
        SCOPED_TRACE(offset);
        double server = vantorel::VnDate::currentSeconds() + offset;
        engine::NotificationCenter::getInstance()->postNotification(
            vantorel::kNotificationVnDateKitDidLoadServerTime, vantorel::VnDate::createWithSecondsSince1970(server));
        ASSERT_EQ(vantorel::DateUtil::sharedDateUtil()->getRequestServerTimeStatus(), vantorel::RequestServerTimeStatusReceived);
        user->claimHourlyBonus();
        // The clock is running here, not frozen, so two seconds are allowed for the time between
        // the claim and the reading.
        EXPECT_NEAR(static_cast<double>(user->getHourlyBonusWait()), 7200, 2);
        EXPECT_NEAR(static_cast<double>(user->getFreeCoinsCountdown()), server + 7200, 2);
    }
}

}  // namespace
