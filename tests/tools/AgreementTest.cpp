// The exact mean against long Monte Carlo runs of the shipped machines: the exact return must
// lie within the run's interval. The seed is fixed, so the check repeats; the interval is
// 3.3 standard errors wide so that a content change fails it only when something is wrong.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/tools/ToolsTestEnv.h"
#include "tools/ExactEngine.h"
#include "tools/MonteCarlo.h"

namespace {

using slots::test::ModelTestEnv;
using namespace slots::tools;

TEST(AgreementTest, ExactReturnLiesWithinALongSimulation) {
    for (int machine : {0, 1}) {
        SCOPED_TRACE("machine " + std::to_string(machine));
        ModelTestEnv env(ModelTestEnv::shippedContent());
        Slots* slots = slots::test::seededMachine(env, machine, 1);
        std::string error;
        auto compiled = CompiledMachine::compile(slots, &error);
        ASSERT_TRUE(compiled) << error;
        const BonusModel bonus = BonusModel::forMachine(slots->getSlotsID());
        const ExactMean exact = exactMean(*compiled, bonus);
        SimulationOptions options;
        options.spins = 20000000;
        options.threads = 2;
        options.seed = 99;
        const SimulationResult run = simulate(*compiled, bonus, options);
        const double standardError = run.standardDeviation() / std::sqrt(static_cast<double>(run.paidSpins));
        EXPECT_NEAR(run.meanReturn(), exact.totalReturn, 3.3 * standardError);
        // The features count the same things.
        const double spins = static_cast<double>(run.counts.spins);
        EXPECT_NEAR(run.counts.bonusGames / spins, exact.bonusProbability, 5 * std::sqrt(exact.bonusProbability / spins));
        EXPECT_NEAR(run.counts.freeSpinsWon / spins, exact.freeSpinsPerSpin, 0.002);
    }
}

}  // namespace
