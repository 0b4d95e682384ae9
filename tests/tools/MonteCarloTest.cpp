// The parallel Monte Carlo: the same seed gives the same figures at any thread count, and its
// counts hang together.

#include <gtest/gtest.h>

#include "tests/tools/ToolsTestEnv.h"
#include "tools/MonteCarlo.h"

namespace {

using slots::test::ModelTestEnv;
using namespace slots::tools;

// Compares exactly, with no tolerance, so it holds only if merging the chunks gives the same sums
// in whatever order the threads finish.
bool sameFigures(const SimulationResult& a, const SimulationResult& b) {
    return a.paidSpins == b.paidSpins && a.counts.spins == b.counts.spins && a.counts.lineWin == b.counts.lineWin &&
           a.counts.hits == b.counts.hits && a.counts.bonusGames == b.counts.bonusGames &&
           a.counts.freeSpinsWon == b.counts.freeSpinsWon && a.counts.tiers == b.counts.tiers &&
           a.counts.buckets == b.counts.buckets && a.bonusWin == b.bonusWin && a.valueSum == b.valueSum &&
           a.valueSquares == b.valueSquares;
}

class MonteCarloTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use machine_ without
    // a null check.
    void SetUp() override {
        slots_ = env_.chooseMachine(0);
        std::string error;
        machine_ = CompiledMachine::compile(slots_, &error);
        ASSERT_TRUE(machine_) << error;
        bonus_ = BonusModel::forMachine(0);
    }
    SimulationResult run(std::uint64_t spins, int threads, std::uint64_t seed, bool playFreeSpins = true) {
        SimulationOptions options;
        options.spins = spins;
        options.threads = threads;
        options.seed = seed;
        options.playFreeSpins = playFreeSpins;
        return simulate(*machine_, bonus_, options);
    }

    // Declared first, so it is destroyed last: slots_ comes from this environment, and the
    // compiled machine is gone before the environment is.
    ModelTestEnv env_{slots::test::toolsFixture()};
    Slots* slots_ = nullptr;
    std::unique_ptr<CompiledMachine> machine_;
    BonusModel bonus_;
};

TEST_F(MonteCarloTest, TheSeedFixesTheFiguresWhateverTheThreads) {
    // A little over three chunks, the last one short.
    const std::uint64_t spins = 3 * kSimulationChunk + 1234;
    const SimulationResult one = run(spins, 1, 42);
    for (int threads : {2, 4}) EXPECT_TRUE(sameFigures(one, run(spins, threads, 42))) << threads << " threads";
    // Another seed must change something, otherwise the equal results above would prove nothing
    // about the seed.
    EXPECT_FALSE(sameFigures(one, run(spins, 1, 43)));
}

TEST_F(MonteCarloTest, CountsHangTogether) {
    const SimulationResult r = run(100000, 2, 7);
    EXPECT_EQ(r.paidSpins, 100000u);
    // Free spins played: every spin won is played.
    EXPECT_EQ(r.counts.spins, r.paidSpins + r.counts.freeSpinsWon);
    // Each spin falls in exactly one tier and one bucket, so both tallies must add up to the
    // number of spins, free ones included. The wins per bucket must add up to the line win in the
    // same way.
    std::uint64_t tiers = 0, buckets = 0, bucketWin = 0;
    for (auto t : r.counts.tiers) tiers += t;
    for (auto b : r.counts.buckets) buckets += b;
    for (auto w : r.counts.bucketWin) bucketWin += w;
    EXPECT_EQ(tiers, r.counts.spins);
    EXPECT_EQ(buckets, r.counts.spins);
    EXPECT_EQ(bucketWin, r.counts.lineWin);
    EXPECT_EQ(r.valueSum, r.counts.lineWin + r.bonusWin);
    // lineWin also holds what the free spins paid, so the part from paid spins can be at most
    // equal to it.
    EXPECT_LE(r.paidLineWin, r.counts.lineWin);
    // A spin may count as a hit without any line win, so hits can exceed lineHits but not fall
    // below them.
    EXPECT_GE(r.counts.hits, r.counts.lineHits);
    EXPECT_GT(r.confidenceHalfWidth(), 0.0);

    const SimulationResult counted = run(100000, 2, 7, false);
    // With free spins switched off they may still be won but are not played, so the spin count
    // equals the paid spins.
    EXPECT_EQ(counted.counts.spins, counted.paidSpins);
}

TEST(WinStatsTest, TheBucketTableMatchesTheBucketEdges) {
    constexpr BucketTable table;
    // Starts below 0 because the table must put a negative win in the bucket of 0, while bucketOf
    // is only asked about values from 0 up.
    for (int win = -5; win <= 30000; ++win) ASSERT_EQ(table(win), bucketOf(std::max(win, 0))) << win;
    // Tiers taken from the buckets are the ones tierOf gives.
    SpinCounts counts;
    for (int win : {0, 0, 40, 499, 500, 999, 1000, 1499, 1500, 40000}) {
        ++counts.buckets[static_cast<std::size_t>(bucketOf(win))];
        ++counts.spins;
    }
    // The argument is the number of five-of-a-kind spins, which the buckets can't show. Of the ten
    // wins, 500 and 999 are big, 1000 and 1499 mega, 1500 and 40000 super. That leaves 0, 0, 40
    // and 499: one of these four goes to five of a kind and three stay without a tier.
    counts.tiersFromBuckets(1);
    EXPECT_EQ(counts.tiers[kTierBig], 2u);
    EXPECT_EQ(counts.tiers[kTierMega], 2u);
    EXPECT_EQ(counts.tiers[kTierSuper], 2u);
    EXPECT_EQ(counts.tiers[kTierFiveOfKind], 1u);
    EXPECT_EQ(counts.tiers[kTierNone], 3u);
}

}  // namespace
