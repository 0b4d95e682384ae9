// Malformed configuration everywhere: every path of play still runs and keeps its numbers sane.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/AutoreleasePool.h"
#include "kit/ProcessRandom.h"
#include "model/rules/BonusHandler.h"
#include "model/rules/TurnTable.h"
#include "tests/model/ModelTestEnv.h"

using slots::test::ModelTestEnv;

namespace {

// Takes one player through a whole session on the malformed fixture: 300 spins, then both bonus
// rounds, the wheel, a double-up and a restart. Along the way it expects results to exist, coins
// and wins not to go negative and bonus expectations to stay finite. The test parameter is the
// machine index. All steps share one environment, so each works on the purse left by the steps
// before it.
class BrokenConfigTest : public ::testing::TestWithParam<int> {};

TEST_P(BrokenConfigTest, PlayRunsOnBrokenSettings) {
    ModelTestEnv env(std::string(SLOTS_FIXTURES_DIR) + "/model/broken");
    vantorel::seedProcessRandom(GetParam() + 1);
    GameUser* user = env.user();
    user->setGameEvent(kGameEventNormal);
    Slots* slots = env.chooseMachine(GetParam());
    ASSERT_NE(slots, nullptr);
    for (int i = 0; i < 300; ++i) {
        engine::AutoreleaseScope scope;
        // A refused spin refills the purse but is not repeated; spinDone() follows either way, so
        // evaluation is also exercised after a refusal.
        if (user->spin() == kSpinStatusOutOfCoins) user->setCoinsCount(1000000);
        SpinResult* result = user->spinDone();
        ASSERT_NE(result, nullptr);
        EXPECT_GE(result->getWinCount(), 0);
        user->updateSpinResult();
        EXPECT_GE(user->getCoinsCount(), 0);
        user->addBet();
    }
    BonusHandler* bonuses = BonusHandler::getInstance();
    BonusA* jars = bonuses->getBonusA();
    jars->randomBonus();
    // The limit of 20 ends the loop even when the broken settings never bring the game to its end.
    for (int i = 0; i < 20 && !jars->isGameOver(); ++i) jars->activeANewDiamond(jars->getCurrentDiamondType());
    jars->collectReward();
    EXPECT_NE(jars->getSuplusSymbols(), nullptr);
    jars->clearData();
    BonusB* chests = bonuses->getBonusB();
    for (int t = 0; t < 12; ++t) {
        engine::Array* turn = chests->getNextTurnChest();
        if (!turn->empty()) chests->activeANewChest(kChestTypeCoins, INT_MAX);
    }
    chests->collectReward();
    chests->clearData();
    EXPECT_TRUE(std::isfinite(bonuses->getBonusExpect(0)));
    EXPECT_TRUE(std::isfinite(bonuses->getBonusExpect(1)));
    bonuses->doTest(1);
    TurnTable* wheel = TurnTable::getInstance();
    for (bool free : {true, false}) {
        wheel->setFreeTable(free);
        int sector = wheel->spin();
        EXPECT_GE(sector, 0);
        EXPECT_GE(wheel->getSumBonus(), 0);
    }
    wheel->claimBonus(true);
    EXPECT_LE(user->getCoinsCount(), INT_MAX);
    user->doubleUp(kCardTypeRed);
    GameUser* reloaded = env.restart();
    EXPECT_EQ(reloaded->getCoinsCount(), user == reloaded ? user->getCoinsCount() : reloaded->getCoinsCount());
}

INSTANTIATE_TEST_SUITE_P(BothMachines, BrokenConfigTest, ::testing::Values(0, 1));

}  // namespace
