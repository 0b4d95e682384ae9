// Bonus games as numbers: their exact distributions agree with the games' own expectations and
// with played games.

#include <gtest/gtest.h>

#include <cmath>

#include "model/rules/BonusHandler.h"
#include "tests/tools/ToolsTestEnv.h"
#include "tools/BonusModel.h"

namespace {

using slots::test::ModelTestEnv;
using slots::tools::BonusModel;
using slots::tools::StreamRandom;

double playedMean(const BonusModel& bonus, int games, double* standardError) {
    StreamRandom random(9, 0);
    double sum = 0, squares = 0;
    for (int i = 0; i < games; ++i) {
        double v = static_cast<double>(bonus.play(random));
        sum += v;
        squares += v * v;
    }
    double mean = sum / games;
    *standardError = std::sqrt((squares / games - mean * mean) / games);
    return mean;
}

TEST(BonusModelTest, TheShippedGamesAgreeWithTheirOwnExpectationAndWithPlay) {
    ModelTestEnv env(ModelTestEnv::shippedContent());
    for (int machine : {0, 1}) {
        SCOPED_TRACE("machine " + std::to_string(machine));
        const BonusModel bonus = BonusModel::forMachine(machine);
        double total = 0;
        for (auto [payout, p] : bonus.distribution()) total += p;
        EXPECT_NEAR(total, 1.0, 1e-12);
        // The games' own figures are kept in single precision.
        EXPECT_NEAR(bonus.mean(), bonus.reportedExpectation(), 1e-4 * bonus.mean());
        double se = 0;
        const double played = playedMean(bonus, 200000, &se);
        EXPECT_NEAR(played, bonus.mean(), 5 * se);
    }
    EXPECT_EQ(BonusModel::forMachine(2).kind(), BonusModel::Kind::None);
    EXPECT_EQ(BonusModel::forMachine(2).mean(), 0.0);
}

TEST(BonusModelTest, JarsPayByWeightAndWithoutWeightsTheLastColour) {
    const BonusModel weighted = BonusModel::jars({1, 0, 3, 0}, {5, 10, 25, 50});
    ASSERT_EQ(weighted.distribution().size(), 2u);
    EXPECT_NEAR(weighted.distribution()[0].second, 0.25, 1e-12);
    EXPECT_NEAR(weighted.mean(), 0.25 * 5 + 0.75 * 25, 1e-12);
    const BonusModel unweighted = BonusModel::jars({0, 0, 0, 0}, {5, 10, 25, 50});
    EXPECT_EQ(unweighted.mean(), 50.0);
}

TEST(BonusModelTest, ChestTurnsEndOnTwoSkullsAndDoublersDouble) {
    using Turn = std::vector<std::pair<int, int>>;
    // Turn 1: coins 4 or a doubler of 0; turn 2: every chest a skull, so the game ends there.
    const BonusModel ends = BonusModel::chests({Turn{{2, 4}, {2, 4}, {2, 4}, {1, 0}, {2, 4}}, Turn(5, {0, 0}), Turn{{2, 100}}});
    double pFour = 0;
    for (auto [payout, p] : ends.distribution()) {
        EXPECT_TRUE(payout == 0 || payout == 4) << payout;
        if (payout == 4) pFour = p;
    }
    EXPECT_NEAR(pFour, 0.8, 1e-12);
    // One skull among five: the second pick always scores, so no game ends early.
    const BonusModel oneSkull =
        BonusModel::chests({Turn{{0, 0}, {2, 2}, {2, 2}, {2, 2}, {2, 2}}, Turn{{1, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 0}}});
    ASSERT_EQ(oneSkull.distribution().size(), 1u);
    EXPECT_EQ(oneSkull.distribution()[0].first, 4);
}

}  // namespace
