// The exact engine against brute force over every stop combination of the fixture machines:
// the product-formula mean and the pruned enumeration must both count exactly what the
// compiled evaluator gives stop by stop.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "tests/tools/ToolsTestEnv.h"
#include "tools/ExactEngine.h"

namespace {

using slots::test::ModelTestEnv;
using namespace slots::tools;

using Key = std::tuple<int, int, bool, bool>;  // win, free spins, bonus game, five of a kind

// Plain tallies over all stop combinations, the reference for the engine's figures.
struct BruteForce {
    std::map<Key, std::uint64_t> outcomes;
    __int128 lineWin = 0;
    std::uint64_t freeSpins = 0, bonusGames = 0, diamonds = 0, combinations = 0;
};

// Evaluates each stop combination once, so `combinations` ends as the product of the five reel
// lengths: lengths 2, 3, 1, 1 and 1 would give 6.
BruteForce bruteForce(const CompiledMachine& m) {
    BruteForce b;
    int s[kReelCount];
    for (s[0] = 0; s[0] < m.reelLength(0); ++s[0])
        for (s[1] = 0; s[1] < m.reelLength(1); ++s[1])
            for (s[2] = 0; s[2] < m.reelLength(2); ++s[2])
                for (s[3] = 0; s[3] < m.reelLength(3); ++s[3])
                    for (s[4] = 0; s[4] < m.reelLength(4); ++s[4]) {
                        SpinOutcome o = m.evaluate(s);
                        // A new key starts at 0. Diamonds are not part of the key, so they are
                        // checked only through their total.
                        ++b.outcomes[{o.winCount, o.freeSpins, o.bonusGame, o.fiveOfKind}];
                        b.lineWin += o.winCount;
                        b.freeSpins += static_cast<std::uint64_t>(o.freeSpins);
                        // The flag adds 1 when the spin starts a bonus game, else 0.
                        b.bonusGames += o.bonusGame;
                        b.diamonds += static_cast<std::uint64_t>(o.diamonds);
                        ++b.combinations;
                    }
    return b;
}

class ExactEngineTest : public ::testing::TestWithParam<int> {};

// Compares the mean first, then the full distribution, with the same brute force result. No bonus
// payout is compared, only how often a bonus game starts.
TEST_P(ExactEngineTest, CountsWhatTheEvaluatorGivesStopByStop) {
    ModelTestEnv env(slots::test::toolsFixture());
    Slots* slots = env.chooseMachine(GetParam());
    std::string error;
    auto m = CompiledMachine::compile(slots, &error);
    ASSERT_TRUE(m) << error;
    const BonusModel bonus = BonusModel::forMachine(slots->getSlotsID());
    const BruteForce b = bruteForce(*m);

    const ExactMean mean = exactMean(*m, bonus);
    EXPECT_EQ(mean.combinations, b.combinations);
    // Compared inside EXPECT_TRUE and narrowed for the message, because a 128-bit integer has no
    // standard stream output.
    EXPECT_TRUE(mean.lineWinTotal == b.lineWin)
        << static_cast<long long>(mean.lineWinTotal) << " vs " << static_cast<long long>(b.lineWin);
    // Whole totals must match exactly; the figures per spin are quotients, so they get a tiny
    // tolerance.
    const double n = static_cast<double>(b.combinations);
    EXPECT_NEAR(mean.freeSpinsPerSpin, b.freeSpins / n, 1e-12);
    EXPECT_NEAR(mean.bonusProbability, b.bonusGames / n, 1e-12);
    EXPECT_NEAR(mean.diamondsPerSpin, b.diamonds / n, 1e-12);

    // Sharing the work among threads must not change any count.
    for (int threads : {1, 3}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const ExactDistribution d = exactDistribution(*m, bonus, threads);
        std::map<Key, std::uint64_t> found;
        // Adding up makes the comparison hold even if the engine lists one key in several entries.
        // Comparing the maps then catches missing and extra outcomes as well as wrong counts.
        for (const ExactOutcome& o : d.outcomes) found[{o.winCount, o.freeSpins, o.bonusGame, o.fiveOfKind}] += o.count;
        EXPECT_EQ(found, b.outcomes);
        EXPECT_EQ(d.counts.spins, b.combinations);
        EXPECT_EQ(d.counts.lineWin, static_cast<std::uint64_t>(b.lineWin));
    }
}

// The parameter is the machine number handed to chooseMachine().
INSTANTIATE_TEST_SUITE_P(FixtureMachines, ExactEngineTest, ::testing::Values(0, 1, 2));

TEST(ExactEngineFiguresTest, ReturnValuesFreeSpinsAtTheMachinesOwnReturn) {
    ModelTestEnv env(slots::test::toolsFixture());
    Slots* slots = env.chooseMachine(0);
    std::string error;
    auto m = CompiledMachine::compile(slots, &error);
    ASSERT_TRUE(m) << error;
    const BonusModel bonus = BonusModel::forMachine(0);
    const ExactDistribution d = exactDistribution(*m, bonus, 2);
    const ExactMean& mean = d.mean;
    // Checked first, since that equation has a finite positive answer only while f is below 1.
    ASSERT_TRUE(mean.bounded);
    EXPECT_NEAR(mean.totalReturn, mean.lineReturn + mean.bonusReturn + mean.freeSpinsPerSpin * mean.totalReturn, 1e-12);
    EXPECT_NEAR(mean.freeSpinReturn, mean.freeSpinsPerSpin * mean.totalReturn, 1e-12);
    // 0.4 * 1 + 0.3 * 2 + 0.2 * 3 + 0.1 * 4 = 2.0 bets.
    EXPECT_NEAR(mean.bonusValue, 2.0, 1e-9);  // weights 40/30/20/10 on 1/2/3/4 bets
    EXPECT_GT(d.variance, 0.0);
    // The index grows with the standard deviation, not the variance: a variance of 4 gives 3.92.
    EXPECT_NEAR(d.volatilityIndex, 1.96 * std::sqrt(d.variance), 1e-9);
    // Tiers and buckets cover every spin once.
    std::uint64_t tiers = 0, buckets = 0;
    // Summed apart, as each grouping must account for all spins on its own.
    for (auto t : d.counts.tiers) tiers += t;
    for (auto b : d.counts.buckets) buckets += b;
    EXPECT_EQ(tiers, d.counts.spins);
    EXPECT_EQ(buckets, d.counts.spins);
}

}  // namespace
