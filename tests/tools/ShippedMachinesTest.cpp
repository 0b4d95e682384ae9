// The shipped machines: the compiled evaluator against the machine's own evaluation on random
// stops, and the tuning targets over many shuffles of the strips.

#include <gtest/gtest.h>

#include <random>

#include "engine/core/AutoreleasePool.h"
#include "tests/tools/MachineEvaluationCheck.h"
#include "tests/tools/ToolsTestEnv.h"
#include "tools/ExactEngine.h"
#include "tools/MonteCarlo.h"

namespace {

using slots::test::ModelTestEnv;
using namespace slots::tools;

constexpr int kRandomStops = 100000;

TEST(ShippedMachinesTest, RandomStopsAsTheMachineEvaluatesThem) {
    for (int machine : {0, 1}) {
        SCOPED_TRACE("machine " + std::to_string(machine));
        ModelTestEnv env(ModelTestEnv::shippedContent());
        Slots* slots = slots::test::seededMachine(env, machine, 17 + machine);
        slots->setSkipDiamondExp(true);
        std::string error;
        auto compiled = CompiledMachine::compile(slots, &error);
        ASSERT_TRUE(compiled) << error;
        std::mt19937_64 random(2024 + machine);
        int failures = 0;
        for (int i = 0; i < kRandomStops; ++i) {
            engine::AutoreleaseScope scope;
            int stops[kReelCount];
            for (int k = 0; k < kReelCount; ++k)
                stops[k] = static_cast<int>(random() % static_cast<unsigned>(compiled->reelLength(k)));
            std::string diff = slots::test::compareWithMachineEvaluation(slots, *compiled, stops);
            if (!diff.empty() && ++failures <= 5) ADD_FAILURE() << diff;
        }
        EXPECT_EQ(failures, 0);
    }
}

// Return 94-97 %, hit frequency 25-40 %, a bonus game and a free-spin award at least once in
// 200 spins: on every shuffle tried, not only the default one.
TEST(ShippedMachinesTest, TuningTargetsHoldOverShuffles) {
    for (int machine : {0, 1}) {
        for (long seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("machine " + std::to_string(machine) + " seed " + std::to_string(seed));
            ModelTestEnv env(ModelTestEnv::shippedContent());
            Slots* slots = slots::test::seededMachine(env, machine, seed);
            std::string error;
            auto compiled = CompiledMachine::compile(slots, &error);
            ASSERT_TRUE(compiled) << error;
            const BonusModel bonus = BonusModel::forMachine(slots->getSlotsID());
            const ExactMean mean = exactMean(*compiled, bonus);
            EXPECT_GE(mean.totalReturn, 0.94);
            EXPECT_LE(mean.totalReturn, 0.97);
            EXPECT_GE(mean.bonusProbability, 1.0 / 200);
            EXPECT_GE(mean.freeSpinAwardProbability, 1.0 / 200);
            // Machine 0's distribution is cheap to count exactly; machine 1's hit frequency is
            // measured (its standard error here is below 0.05 %).
            double hit = 0;
            if (machine == 0) {
                const ExactDistribution d = exactDistribution(*compiled, bonus, 2);
                hit = static_cast<double>(d.counts.hits) / static_cast<double>(d.counts.spins);
            } else {
                SimulationOptions options;
                options.spins = 1000000;
                options.threads = 2;
                options.seed = static_cast<std::uint64_t>(seed);
                const SimulationResult r = simulate(*compiled, bonus, options);
                hit = static_cast<double>(r.counts.hits) / static_cast<double>(r.counts.spins);
            }
            EXPECT_GE(hit, 0.25);
            EXPECT_LE(hit, 0.40);
        }
    }
}

}  // namespace
