// The machine's own simulation (debugSpin) and the designed-result search
// (testWinningDetails): their figures, and that the player's win control and the machine's
// flags are left as they were.

#include <gtest/gtest.h>

#include "config/ConfigUtil.h"
#include "tests/tools/ToolsTestEnv.h"
#include "tools/DesignedResults.h"
#include "tools/SlotsTester.h"

namespace {

using slots::test::ModelTestEnv;
using namespace slots::tools;

// The figures are stored as text, so they are parsed here. A missing key reads as -1, which keeps
// it from passing for a real count of 0.
long long count(Slots* slots, const char* key) {
    return std::strtoll(stringAtPath(testingResultOf(slots), key, "-1")->getCString(), nullptr, 10);
}
double rate(Slots* slots, const char* key) { return doubleAtPath(testingResultOf(slots), key, -1.0); }

class SlotsTesterTest : public ::testing::Test {
protected:
    void SetUp() override { slots_ = slots::test::seededMachine(env_, 0, 3); }
    // Designed results are kept outside the fixture, so without this a later test could be served
    // results found by an earlier one.
    void TearDown() override { purgeDesignedResultCache(); }
    ModelTestEnv env_{slots::test::toolsFixture()};
    Slots* slots_ = nullptr;
};

TEST_F(SlotsTesterTest, RunsAddUpWhileTheRatesDescribeTheLastRun) {
    debugSpin(slots_, 100, false);
    // The counts of the first run are saved because the second run adds to them. Subtracting them
    // leaves the second run alone, and that is what the rates describe, hence the division by 100
    // and not by 200.
    const long long wins = count(slots_, "winTimes"), total = count(slots_, "winCount");
    debugSpin(slots_, 100, false);
    EXPECT_EQ(count(slots_, "playTimes"), 200);
    EXPECT_EQ(count(slots_, "costMoney"), 200);
    EXPECT_DOUBLE_EQ(rate(slots_, "winRate"), (count(slots_, "winTimes") - wins) / 100.0);
    EXPECT_DOUBLE_EQ(rate(slots_, "expectTotal"), (count(slots_, "winCount") - total) / 100.0);
    // With true as the last argument the old figures are cleared first, so the count starts again
    // at 100 instead of reaching 300.
    debugSpin(slots_, 100, true);
    EXPECT_EQ(count(slots_, "playTimes"), 100);
    clearTestData(slots_);
    EXPECT_EQ(testingResultOf(slots_)->count(), 0u);
}

// With no spins there is nothing to divide by. Each rate must still come out as a plain zero in
// text form, not as a text for "not a number".
TEST_F(SlotsTesterTest, NoSpinsGiveRatesOfZero) {
    debugSpin(slots_, 0, true);
    for (const TestingCaption& c : testingCaptions())
        if (c.rate) {
            EXPECT_EQ(stringAtPath(testingResultOf(slots_), c.key, "")->getString(), "0.00000000") << c.key;
        }
    EXPECT_NE(formatTestingResult(testingResultOf(slots_)).find("spin次数: 0\n"), std::string::npos);
}

TEST_F(SlotsTesterTest, TheCountsAreTheSpinsOwn) {
    // 2000 spins are enough for this seeded machine to give wins, which the last checks here rely
    // on.
    debugSpin(slots_, 2000, true);
    // Every simulated spin's total return: line wins in whole bets, free spins, bonus games at
    // the bonus game's worth.
    EXPECT_EQ(count(slots_, "bonusWinCount"), static_cast<long long>(count(slots_, "bonusGames") * 2.0));
    // A spin that awards free spins counts as a win even when no line pays, so awards can't
    // outnumber wins.
    EXPECT_LE(count(slots_, "freeSpinCount"), count(slots_, "winTimes"));
    EXPECT_GE(count(slots_, "freeSpinWinCount"), count(slots_, "freeSpinCount"));
    EXPECT_GT(count(slots_, "winTimes"), 0);
    long long tally = 0;
    // Covers the symbols from the wild to the last regular one, with four tally columns each. Only
    // the sum is checked, since which symbols win depends on the strips.
    for (int s = kSymbolWild; s <= kSymbolRegularLast; ++s)
        for (int column = 0; column < 4; ++column) tally += slots_->getLineWinTally(s, column);
    EXPECT_GT(tally, 0);
}

TEST_F(SlotsTesterTest, DesignerRunsLeaveTheWinControlCounterAndTheFlags) {
    GameUser* user = env_.user();
    // Any value that isn't the default will do: 300 simulated spins would move it if they were
    // counted as the player's own.
    user->setSpinCountForInterference(7);
    debugSpin(slots_, 300, true);
    EXPECT_EQ(user->getSpinCountForInterference(), 7);
    EXPECT_TRUE(slots_->getSkipDiamondExp());                                // until the designed-result search clears it
    // Asks for 40 results so that enough are kept for the second, smaller request with the same
    // limits, which then takes the other way out of the function.
    ASSERT_NE(testWinningDetails(slots_, 0.1f, 100.0f, 0, 0, 40), nullptr);  // also fills the kept results
    EXPECT_EQ(user->getSpinCountForInterference(), 7);
    EXPECT_FALSE(slots_->getSkipSpecialChecks());
    EXPECT_FALSE(slots_->getSkipDiamondExp());
    // Served from the kept results: the flags come off on that way out too.
    ASSERT_NE(testWinningDetails(slots_, 0.1f, 100.0f, 0, 0, 1), nullptr);
    EXPECT_FALSE(slots_->getSkipSpecialChecks());
    EXPECT_EQ(user->getSpinCountForInterference(), 7);
}

TEST_F(SlotsTesterTest, DesignedResultsPayTheirRateWhenWinControlShowsThem) {
    // The lower and upper rate are both 2.0, so only an exact return of two bets qualifies. The
    // next two arguments are the scatter and bonus symbol counts, and the last is how many results
    // are wanted.
    engine::Array* results = testWinningDetails(slots_, 2.0f, 2.0f, 0, 0, 3);
    ASSERT_NE(results, nullptr) << "10,000 spins of the fixture always pay 2 bets three times";
    EXPECT_EQ(results->count(), 3u);
    for (auto* design : engine::typedItems<engine::Dictionary>(results)) {
        EXPECT_EQ(stringAtPath(design, "WinRate", "")->getString(), "2.0");
        EXPECT_EQ(intAtPath(design, "ScatterSymbolCount", -1), 0);
        EXPECT_EQ(intAtPath(design, "BonusSymbolCount", -1), 0);
        engine::Array* reels = arrayAtPath(design, "WinningReels", nullptr);
        ASSERT_NE(reels, nullptr);
        for (int k = 0; k < kReelCount; ++k)
            EXPECT_EQ(static_cast<engine::Array*>(reels->objectAtIndex(static_cast<std::size_t>(k)))->count(),
                      5u);  // 3 rows + 2 hidden
        // The stored reels are evaluated again on the machine, which shows that the design itself
        // pays and not just that its label says so. A rate of 2.0 is a win count of 200, at 100
        // per bet.
        DesignedReplay replay = replayDesignedResult(slots_, reels);
        EXPECT_TRUE(replay.readable);
        EXPECT_EQ(replay.winCount, 200);
    }
    // A bonus trigger paying no line win.
    engine::Array* triggers = testWinningDetails(slots_, 0.0f, 0.0f, 0, 3, 1);
    // The search tries a limited number of spins and may find no such trigger, so a null result is
    // accepted here.
    if (triggers) {
        EXPECT_EQ(intAtPath(static_cast<engine::Dictionary*>(triggers->objectAtIndex(0)), "BonusSymbolCount", 0), 3);
    }
}

}  // namespace
