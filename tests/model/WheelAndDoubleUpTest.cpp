// The daily wheel's draw and bonuses, the double-up draw and its card record, statistics.

#include <gtest/gtest.h>

#include "config/AppSetting.h"
#include "engine/core/Value.h"
#include "kit/ProcessRandom.h"
#include "model/rules/TurnTable.h"
#include "tests/model/ModelTestEnv.h"

using slots::test::ModelTestEnv;

namespace {

// Checks the wheel's weighted draw and its bonus arithmetic, the double-up bet on the last win,
// and the statistics kept in editor mode. The wheel takes its multipliers from the user's level
// and day index, and the double-up takes its stake from the user's win count, so the tests set
// these on GameUser before calling. Random outcomes are judged over many seeded draws with wide
// margins, while amounts are compared exactly.
class WheelTest : public ::testing::Test {
protected:
    ModelTestEnv env;
    // Fetched at each use, so the fixture holds no pointer to the shared wheel.
    TurnTable* wheel() { return TurnTable::getInstance(); }
};

TEST_F(WheelTest, WeightsDecideTheSector) {
    vantorel::seedProcessRandom(5);
    // Sector 2 carries the whole weight of the free wheel, so any other result means a sector with
    // weight 0 was drawn.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(wheel()->spin(), 2);  // weights 0, 0, 5, 0
    wheel()->setFreeTable(false);
    // Indexed by the drawn sector, which relies on the wheel having four sectors.
    int seen[4] = {};
    for (int i = 0; i < 400; ++i) ++seen[wheel()->spin()];
    // The bound is loose on purpose: more than 50 of 400 draws is over one eighth for each sector.
    for (int s : seen) EXPECT_GT(s, 50);
    EXPECT_EQ(wheel()->getRewordCoinsNumberByIndex(0), 5000);  // paid wheel: x10
    EXPECT_EQ(wheel()->getRewordCoinsNumberByIndex(0, false), 500);
    // An index past the end gives 0, as does the negative index below, instead of reading outside
    // the table.
    EXPECT_EQ(wheel()->getRewordCoinsNumberByIndex(9), 0);
    EXPECT_EQ(wheel()->getDistributionByIndex(-1), 0.0f);
}

TEST_F(WheelTest, MultipliersClampToTheirTables) {
    GameUser* user = env.user();
    struct Case {
        int level;
        int dayIndex;
        float levelMult;
        float dayMult;
    };
    // BonusLevelMax 30, four level entries; three day entries; no server time (no bonus due).
    const Case cases[] = {{37, 0, 0.4f, 1.0f}, {9, 1, 0.1f, 1.2f}, {29, 9, 0.3f, 1.5f}, {1, -1, 0.1f, 1.0f}};
    for (const auto& c : cases) {
        user->setLevel(c.level);
        user->setDailyBonusIndex(c.dayIndex);
        // The expected values fit steps of ten levels: 9 gives the first entry, 0.1, and 29 the
        // third, 0.3. Level 37 lies above the maximum of 30 and is held at the last entry, 0.4.
        EXPECT_FLOAT_EQ(wheel()->getLevelBonusMult(), c.levelMult) << c.level;
        // Index 9 is held at the last of the three entries, 1.5, and -1 at the first, 1.0.
        EXPECT_FLOAT_EQ(wheel()->getConsecutiveDaysMult(), c.dayMult) << c.dayIndex;
    }
    ModelTestEnv::serverTimeReceived();  // today's bonus is due: one more day counts
    user->setDailyBonusIndex(0);
    // With the server time known and this set to -1, the bonus counts as due. Day index 0 is then
    // read one entry further on, giving 1.2 instead of 1.0.
    user->setDailyBonusTime(-1);
    EXPECT_FLOAT_EQ(wheel()->getConsecutiveDaysMult(), 1.2f);
}

TEST_F(WheelTest, BonusesAreTruncatedProductsOfTheBase) {
    GameUser* user = env.user();
    user->setLevel(15);            // level multiplier 0.2
    user->setDailyBonusIndex(2);   // day multiplier 1.5
    // The parts are truncated separately: 333 x 1.5 = 499.5 becomes 499 and 333 x 0.2 = 66.6
    // becomes 66, 565 together. Truncating the sum of 566.1 would give one coin more. The getters
    // below return the parts of this calculation.
    EXPECT_EQ(wheel()->calculateBonus(3), 499 + 66);  // base 333
    EXPECT_EQ(wheel()->getConsDayBonus(), 499);
    EXPECT_EQ(wheel()->getLevelBonus(), 66);
    EXPECT_EQ(wheel()->getVipBonus(), 0);
    wheel()->claimBonus(false);
    EXPECT_EQ(user->getCoinsCount(), 5000 + 565);
    EXPECT_EQ(user->getDailyBonusIndex(), 2);  // not a daily claim
}

TEST(WheelFallbackTest, EmptyOrZeroTablesStillDraw) {
    ModelTestEnv env(std::string(SLOTS_FIXTURES_DIR) + "/model/zero-bet");  // no wheel settings at all
    TurnTable* wheel = TurnTable::getInstance();
    EXPECT_EQ(wheel->getSectorCount(), 0);
    // With no sectors there is no weight to draw from, and the spin falls back to index 0.
    EXPECT_EQ(wheel->spin(), 0);
    EXPECT_EQ(wheel->getSumBonus(), 0);
    EXPECT_EQ(wheel->getConsecutiveDaysMult(), 0.0f);
    EXPECT_EQ(wheel->getLevelBonusMult(), 0.0f);
}

class DoubleUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.chooseMachine(0);
        user = env.user();
    }
    ModelTestEnv env;
    GameUser* user = nullptr;
};

TEST_F(DoubleUpTest, GuessesPayByColourOrSuit) {
    // Seven slots let the guesses 1 to 6 index directly; slot 0 stays unused.
    int wins[7] = {}, plays[7] = {};
    for (long seed = 1; seed <= 400; ++seed) {
        vantorel::seedProcessRandom(seed);
        // Goes round all six guesses as the seed rises: 1 to 4 name a suit, 5 is red and 6 is
        // black. That leaves about 67 plays for each guess.
        int guess = 1 + static_cast<int>(seed % 6);
        user->setCoinsCount(1000);
        user->setWinCount(100);
        unsigned drawn = user->doubleUp(guess);
        ASSERT_GE(drawn, 1u);
        ASSERT_LE(drawn, 4u);
        bool red = drawn == 2 || drawn == 4;
        // A suit guess has to match the card itself. For the colours, guess 5 makes the left side
        // true and wins on red, while guess 6 makes it false and wins on black.
        bool won = guess <= 4 ? static_cast<int>(drawn) == guess : (guess == 5) == red;
        int multiplier = guess <= 4 ? 4 : 2;
        // The stake of 100 leaves first, so a loss ends at 900. A right colour ends at 900 + 200 =
        // 1100 and a right suit at 900 + 400 = 1300.
        EXPECT_EQ(user->getCoinsCount(), won ? 900 + multiplier * 100 : 900);
        EXPECT_EQ(user->getWinCount(), won ? multiplier * 100 : 100);
        EXPECT_EQ(static_cast<engine::Integer*>(user->getCardRecord()->lastObject())->getValue(), static_cast<int>(drawn));
        // The record holds five cards after the first draw as well as after the last, with the
        // newest at the end.
        EXPECT_EQ(user->getCardRecord()->count(), 5u);
        ++plays[guess];
        wins[guess] += won;
    }
    EXPECT_NEAR(static_cast<double>(wins[5]) / plays[5], 0.5, 0.2);
    EXPECT_NEAR(static_cast<double>(wins[1]) / plays[1], 0.25, 0.15);
}

TEST_F(DoubleUpTest, StakeThatCannotBeTakenDrawsNothing) {
    user->setCoinsCount(10);
    user->setWinCount(100);
    // A return of 0 means that no card was drawn, since real cards are 1 to 4.
    EXPECT_EQ(user->doubleUp(kCardTypeRed), 0u);
    EXPECT_EQ(user->getCoinsCount(), 10);
    // A negative stake has to be refused too, because subtracting it would add coins.
    user->setWinCount(-5);
    EXPECT_EQ(user->doubleUp(kCardTypeRed), 0u);
    EXPECT_TRUE(env.eventsNamed("Double_Up_Card").empty());
}

TEST_F(DoubleUpTest, ReportsTheDiamondCostRoundedToItsLeadingDigit) {
    struct Case {
        int cost;
        const char* reported;
    };
    for (auto c : {Case{0, "Diamond_Cost_0"}, Case{9, "Diamond_Cost_9"}, Case{25, "Diamond_Cost_200"},
                   Case{150, "Diamond_Cost_1000"}}) {
        user->setCoinsCount(100);
        user->setWinCount(10);
        user->setDiamondCostCountInDoubleUp(c.cost);
        user->doubleUp(kCardTypeBlack);
        auto attributes = env.eventsNamed("Double_Up_Card").back().attributes;
        EXPECT_EQ(attributes[2].second, c.reported);
        EXPECT_EQ(attributes[1].second, "Select_Type_Black");
        EXPECT_TRUE(attributes[0].second == "win_double" || attributes[0].second == "lose_double");
    }
    // The record survives a restart.
    engine::Array* before = user->getCardRecord();
    // Copied into plain numbers before the reload, so the comparison does not depend on the old
    // user's array.
    std::vector<int> cards;
    for (engine::Ref* c : *before) cards.push_back(static_cast<engine::Integer*>(c)->getValue());
    std::vector<int> after;
    for (engine::Ref* c : *env.reload()->getCardRecord()) after.push_back(static_cast<engine::Integer*>(c)->getValue());
    EXPECT_EQ(after, cards);
}

TEST(StatisticsTest, ColumnsRecordSpinsInEditorModeOnly) {
    ModelTestEnv env;
    vantorel::seedProcessRandom(2);
    Slots* slots = env.chooseMachine(0);
    GameUser* user = env.user();
    user->spin();
    // Outside editor mode a spin creates no statistics at all, so the columns checked below start
    // with the next spin.
    EXPECT_EQ(user->getStatistics(), nullptr);
    AppSetting::currentAppSetting()->setIsEditerModeOn(true);
    slots->initReward(slots::test::rewardTable({{5, 3, 100}}));
    ASSERT_EQ(user->spin(), 1);
    slots->setSpinSymbolDic(slots::test::windows({{3, 5, 13}, {12, 5, 13}, {12, 5, 13}, {12, 6, 13}, {12, 6, 13}}));
    user->spinDone();
    user->updateSpinResult();
    user->addAnItemToStatics(kStatisticsItemLevel, "1.5", true);
    // With false, the number is added to the entry already there: 1.5 + 0.25 = 1.75. The remark
    // below finds no entry yet and becomes the first one.
    user->addAnItemToStatics(kStatisticsItemLevel, "0.25", false);
    user->addAnItemToStatics(kStatisticsItemRemark, "a", false);
    engine::Dictionary* stats = user->getStatistics();
    auto column = [&](const char* name) {
        std::vector<std::string> out;
        for (engine::Ref* s : *static_cast<engine::Array*>(stats->objectForKey(name)))
            out.push_back(static_cast<engine::String*>(s)->getString());
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(column("Bet"), V{"50"});
    EXPECT_EQ(column("Exp"), V{"50"});  // the spin's "0" plus one diamond's 50
    EXPECT_EQ(column("WinCount"), V{"50"});
    EXPECT_EQ(column("Result"), V{"HighWin"});
    EXPECT_EQ(column("Level"), V{"1.75"});
    EXPECT_EQ(column("Remark"), V{"a"});
    // Checks the order of the columns too: Level and Remark, added by hand after the spin, come
    // last.
    EXPECT_EQ(stats->keyStrings(), (V{"Bet", "WinCount", "CoinsCount", "Result", "Exp", "Level", "Remark"}));
    // The setting is reached through a static accessor, so it is switched back instead of being
    // left on for later code.
    AppSetting::currentAppSetting()->setIsEditerModeOn(false);
}

}  // namespace
