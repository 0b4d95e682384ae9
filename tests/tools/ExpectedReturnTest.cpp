// The designers' expected-return figures: the worked examples, the empty-reel and second-pass
// faults, and agreement with the exact engine where the formulas are exact.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/tools/ToolsTestEnv.h"
#include "tools/CompiledMachine.h"
#include "tools/ExactEngine.h"
#include "tools/SlotsExpectedReturn.h"

namespace {

using slots::test::ModelTestEnv;
using slots::tools::SlotsExpectedReturn;

TEST(ExpectedReturnTest, FiveSevensOnOneLineOfTenCellReels) {
    ModelTestEnv env(slots::test::expectedFixture());
    SlotsExpectedReturn expected(env.chooseMachine(0));
    expected.calculateCombination();
    // Seven or wild on every reel but not all wild: 2^5 - 1 of 10^5 combinations.
    EXPECT_NEAR(expected.probability(7, 5), 0.00031, 1e-9);
    EXPECT_NEAR(expected.getSymbolExpectedReturn(), 0.0031, 1e-8);
    EXPECT_EQ(expected.getTotalCombination(), 100000);
}

TEST(ExpectedReturnTest, ScatterPatternsOfReelsShowingOneHalfTheTime) {
    ModelTestEnv env(slots::test::expectedFixture());
    SlotsExpectedReturn expected(env.chooseMachine(2));
    expected.calculateCombination();
    EXPECT_FLOAT_EQ(expected.probability(kSymbolScatter, 5), 1.0f / 32);
    EXPECT_FLOAT_EQ(expected.probability(kSymbolScatter, 4), 5.0f / 32);
    EXPECT_FLOAT_EQ(expected.probability(kSymbolScatter, 3), 10.0f / 32);
    EXPECT_FLOAT_EQ(expected.probability(kSymbolScatter, 30), 10.0f / 32 * 10);
    EXPECT_NEAR(expected.getScatterExpectedReturn(), (25.0 + 5 * 15 + 10 * 10) / 32, 1e-6);
    // Machines from 2 on keep no row tally, so their lines come out at 0.
    EXPECT_EQ(expected.probability(13, 3), 0.0);
    EXPECT_EQ(expected.getSymbolExpectedReturn(), 0.0);
}

TEST(ExpectedReturnTest, AnEmptyReelAndASecondPassGiveNumbers) {
    ModelTestEnv env(slots::test::toolsFixture());
    Slots* slots = env.chooseMachine(2);  // its fifth reel has no strip
    ASSERT_EQ(slots->getReel(4)->getSymbolCount(), 0);
    SlotsExpectedReturn expected(slots);
    double total = expected.getSlotsExpectedReturn();
    EXPECT_TRUE(std::isfinite(total));
    EXPECT_TRUE(std::isfinite(expected.getDiamondExpectedReturn()));
    EXPECT_TRUE(std::isfinite(expected.probability(kSymbolBonus, 1)));
    EXPECT_EQ(expected.getTotalCombination(), 9LL * 9 * 9 * 9);
    // The diamond figure is stored as text; summing the symbol returns again skips it.
    ASSERT_NE(dynamic_cast<engine::String*>(expected.getRewardCombination()->objectForKey(kSymbolDiamond)), nullptr);
    EXPECT_EQ(expected.getSymbolExpectedReturn(), expected.getSymbolExpectedReturn());
    EXPECT_EQ(expected.getSlotsExpectedReturn(), total);
}

TEST(ExpectedReturnTest, SymbolTableSumsToTheLineReturn) {
    ModelTestEnv env(ModelTestEnv::shippedContent());
    SlotsExpectedReturn expected(slots::test::seededMachine(env, 0, 5));
    expected.getSlotsExpectedReturn();
    double sum = 0;
    for (const auto& row : slots::tools::symbolReturnTable(expected)) {
        EXPECT_NEAR(row.total, row.ret[0] + row.ret[1] + row.ret[2] + row.ret[3], 1e-12);
        sum += row.total;
    }
    EXPECT_NEAR(sum, expected.getSymbolExpectedReturn(), 1e-9);
}

// With pay tables that rise with the run, the formulas count exactly what the machine pays:
// they must meet the exact engine up to single precision, on both shipped machines.
TEST(ExpectedReturnTest, MeetsTheExactEngineOnTheShippedMachines) {
    for (int machine : {0, 1}) {
        SCOPED_TRACE("machine " + std::to_string(machine));
        ModelTestEnv env(ModelTestEnv::shippedContent());
        Slots* slots = slots::test::seededMachine(env, machine, 11);
        SlotsExpectedReturn expected(slots);
        expected.calculateCombination();
        std::string error;
        auto compiled = slots::tools::CompiledMachine::compile(slots, &error);
        ASSERT_TRUE(compiled) << error;
        auto exact = slots::tools::exactMean(*compiled, slots::tools::BonusModel::forMachine(slots->getSlotsID()));
        EXPECT_NEAR(expected.getSymbolExpectedReturn(), exact.lineReturn, 2e-5);
        EXPECT_NEAR(expected.probability(kSymbolBonus, 1), exact.bonusProbability, 1e-6);
        EXPECT_NEAR(expected.getScatterExpectedReturn(), exact.freeSpinsPerSpin, 1e-5);
        EXPECT_NEAR(expected.getDiamondExpectedReturn(), exact.diamondsPerSpin, 1e-5);
    }
}

}  // namespace
