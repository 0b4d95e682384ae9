// The compiled evaluator against the machine's own evaluation, over every stop combination of
// the small fixture machines (ties in the pay table, wilds, tall wilds with the wild fix, a
// scatter reward of 0 that is passed over, an empty reel).

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "model/rules/SlotsHandler.h"
#include "tests/tools/MachineEvaluationCheck.h"
#include "tests/tools/ToolsTestEnv.h"

namespace {

using slots::test::ModelTestEnv;
using slots::tools::CompiledMachine;

TEST(CompiledMachineTest, EveryStopCombinationOfTheFixtureMachinesAsTheMachineEvaluatesIt) {
    for (int machine : {0, 1, 2}) {
        SCOPED_TRACE("machine " + std::to_string(machine));
        ModelTestEnv env(slots::test::toolsFixture());
        Slots* slots = env.chooseMachine(machine);
        slots->setSkipDiamondExp(true);
        std::string error;
        auto compiled = CompiledMachine::compile(slots, &error);
        ASSERT_TRUE(compiled) << error;
        int n[kReelCount];
        for (int k = 0; k < kReelCount; ++k) n[k] = compiled->reelLength(k);
        int failures = 0;
        long long paying = 0;
        int s[kReelCount];
        for (s[0] = 0; s[0] < n[0]; ++s[0])
            for (s[1] = 0; s[1] < n[1]; ++s[1]) {
                engine::AutoreleaseScope scope;
                for (s[2] = 0; s[2] < n[2]; ++s[2])
                    for (s[3] = 0; s[3] < n[3]; ++s[3])
                        for (s[4] = 0; s[4] < n[4]; ++s[4]) {
                            std::string diff = slots::test::compareWithMachineEvaluation(slots, *compiled, s);
                            if (!diff.empty() && ++failures <= 5) ADD_FAILURE() << diff;
                            paying += compiled->evaluate(s).winCount > 0;
                        }
            }
        EXPECT_EQ(failures, 0);
        // The fixtures are small, but they must pay: a machine that never pays compares trivially.
        if (machine != 2) {
            EXPECT_GT(paying, 1000);
        } else {
            EXPECT_EQ(paying, 0);  // no fifth reel, no line can be read
        }
    }
}

TEST(CompiledMachineTest, RefusesAMachineThatIsNotCurrent) {
    ModelTestEnv env(slots::test::toolsFixture());
    env.chooseMachine(0);
    Slots* other = SlotsHandler::sharedSlotsHandler()->getSlotsWithID(1);
    std::string error;
    EXPECT_FALSE(CompiledMachine::compile(other, &error));
    EXPECT_NE(error.find("current"), std::string::npos) << error;
}

TEST(CompiledMachineTest, ScatterAwardsTakeTheRichestPayingCount) {
    ModelTestEnv env(slots::test::toolsFixture());
    std::string error;
    auto compiled = CompiledMachine::compile(env.chooseMachine(0), &error);
    ASSERT_TRUE(compiled) << error;
    // The fixture pays 3 scatters 1 spin, 4 scatters 0 (passed over) and 5 scatters 2.
    const struct { int scatters, spins; } cases[] = {{0, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {9, 2}};
    for (const auto& c : cases) EXPECT_EQ(compiled->freeSpinsFor(c.scatters), c.spins) << c.scatters << " scatters";
}

TEST(CompiledMachineTest, PayListTiesGoToFewerSymbols) {
    ModelTestEnv env(slots::test::toolsFixture());
    std::string error;
    auto compiled = CompiledMachine::compile(env.chooseMachine(0), &error);
    ASSERT_TRUE(compiled) << error;
    struct Case {
        int types[kReelCount];
        int symbol, need;
    } cases[] = {
        {{4, 4, 4, 5, 5}, 4, 3},                             // wild x3 and symbol 5 x5 both pay 500: fewer symbols first
        {{4, 4, 4, 4, 4}, 4, 5},                             // five wilds: the head of the pay list
        {{7, 4, 7, 7, 7}, 7, 3},                             // 7 x3 and 7 x5 both pay 40: the three first
        {{5, 5, 9, 9, 9}, 5, 2},  {{9, 5, 5, 5, 5}, -1, 0},  // runs start on the first reel
        {{1, 4, 4, 9, 9}, -1, 0},                            // a bonus symbol leads nothing
    };
    for (const Case& c : cases) {
        int step = compiled->payStepOfLine(c.types);
        if (c.symbol < 0) {
            EXPECT_EQ(step, -1);
            continue;
        }
        ASSERT_GE(step, 0);
        EXPECT_EQ(compiled->payList()[static_cast<std::size_t>(step)].symbolType, c.symbol);
        EXPECT_EQ(compiled->payList()[static_cast<std::size_t>(step)].need, c.need);
    }
}

}  // namespace
