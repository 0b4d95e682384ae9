// The two bonus games' plans and payouts, and the bonus registry.

#include <gtest/gtest.h>

#include <cmath>

#include "config/ConfigUtil.h"
#include "engine/core/Value.h"
#include "kit/ProcessRandom.h"
#include "model/rules/BonusHandler.h"
#include "tests/model/ModelTestEnv.h"

using slots::test::ModelTestEnv;

namespace {

// Builds a config with the keys "1", "2" and so on in argument order. Values are stored as
// strings, and the weight comes in as text so that a test can give fractions such as "2.5".
engine::Dictionary* jarConfig(std::initializer_list<std::tuple<int, int, const char*>> colours) {
    auto* cfg = engine::Dictionary::create();
    int k = 1;
    for (auto [count, reward, weight] : colours) {
        auto* d = engine::Dictionary::create();
        d->setObject(engine::String::createWithFormat("%d", count), "Count");
        d->setObject(engine::String::createWithFormat("%d", reward), "Reward");
        d->setObject(engine::String::create(weight), "Weight");
        cfg->setObject(d, std::to_string(k++));
    }
    return cfg;
}

class BonusATest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so coins, events and the chosen machine start
    // afresh.
    void SetUp() override { env.chooseMachine(0); }
    ModelTestEnv env;
};

TEST_F(BonusATest, PlansEndOnTheWinningColourAndNothingElseCompletes) {
    BonusA* bonus = BonusA::create(jarConfig({{6, 5, "40"}, {5, 10, "30"}, {5, 25, "20"}, {5, 50, "10"}}));
    // Plans are random; a fixed seed per round makes a failure repeatable, and the message names
    // it.
    for (long seed = 1; seed <= 200; ++seed) {
        vantorel::seedProcessRandom(seed);
        bonus->randomBonus();
        engine::Array* plan = bonus->getCombination();
        // The limit of 11 fits end counts of 2, 3, 4 and 5: the colours can stop one short, 1 + 2
        // + 3 + 4 = 10, and one more pick completes the winner.
        ASSERT_LE(plan->count(), 11u);
        // The plan is built so that its last entry is the winning colour.
        int winner = static_cast<engine::Integer*>(plan->lastObject())->getValue();
        int counts[5] = {};
        for (std::size_t i = 0; i < plan->count(); ++i) {
            // Gives the next colour of the plan; activeANewDiamond then moves on, so the two must
            // be called in turn.
            int colour = bonus->getCurrentDiamondType();
            bonus->activeANewDiamond(colour);
            ++counts[colour];
            // The game may end on the last pick and not before.
            EXPECT_EQ(bonus->isGameOver(), i + 1 == plan->count()) << "seed " << seed;
        }
        EXPECT_EQ(bonus->getWinDiamondType(), winner);
        // Colours count from 1, so index 0 is a filler. With 6 configured and 2 opened, the
        // surplus must be 4.
        const int configured[5] = {0, 6, 5, 5, 5};
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(bonus->getSurplusCount(c) + counts[c], configured[c]);
            if (c != winner) {
                EXPECT_LT(counts[c], BonusA::getEndDiamondCount(c));
            }
        }
        EXPECT_EQ(bonus->getCurrentDiamondType(), 0);  // nothing past the plan
        bonus->clearData();
    }
}

TEST_F(BonusATest, BlueWinnerLeavesOnlyPurpleAbsent) {
    // Only the first colour has a weight, so it wins under all seeds.
    BonusA* bonus = BonusA::create(jarConfig({{6, 5, "1"}, {5, 10, "0"}, {5, 25, "0"}, {5, 50, "0"}}));
    for (long seed = 1; seed <= 100; ++seed) {
        vantorel::seedProcessRandom(seed);
        bonus->randomBonus();
        int counts[5] = {};
        // Counts the plan itself without playing it. By the bounds below a plan holds from 2 + 1 +
        // 0 + 1 = 4 to 2 + 2 + 3 + 4 = 11 entries.
        for (engine::Ref* item : *bonus->getCombination()) ++counts[static_cast<engine::Integer*>(item)->getValue()];
        EXPECT_EQ(counts[1], 2);
        EXPECT_GE(counts[2], 1);
        EXPECT_LE(counts[2], 2);
        EXPECT_GE(counts[3], 0);
        EXPECT_LE(counts[3], 3);
        EXPECT_GE(counts[4], 1);
        EXPECT_LE(counts[4], 4);
        bonus->clearData();
    }
}

TEST_F(BonusATest, ExpectationAndEdgeCases) {
    EXPECT_FLOAT_EQ(BonusA::create(jarConfig({{6, 5, "40"}, {5, 10, "30"}, {5, 25, "20"}, {5, 50, "10"}}))->getExpectReward(),
                    (5 * 40 + 10 * 30 + 25 * 20 + 50 * 10) / 100.0f);
    // Fractional weights are cut in the running sums: 0.5 + 0.5 -> 0 + 0, 2.5 * 10 -> 25 ...
    EXPECT_FLOAT_EQ(BonusA::create(jarConfig({{6, 10, "2.5"}, {5, 4, "1.5"}, {5, 0, "0"}, {5, 0, "0"}}))->getExpectReward(),
                    31.0f / 3.0f);
    BonusA* zero = BonusA::create(jarConfig({{6, 5, "0"}, {5, 10, "0"}, {5, 25, "0"}, {5, 50, "0"}}));
    EXPECT_EQ(zero->getExpectReward(), 0.0f);  // not NaN
    EXPECT_EQ(zero->getARandomResult(), 50);   // all weights 0: green
    // Without a config the object must still answer: expectation 0, and 0 for a colour outside 1
    // to 4.
    BonusA* none = BonusA::create(nullptr);
    EXPECT_EQ(none->getBonusExcpect(), 0.0);
    EXPECT_EQ(none->activeANewDiamond(7), 0);
    EXPECT_EQ(BonusA::getEndDiamondCount(0), 0);
    EXPECT_EQ(BonusA::getEndDiamondCount(4), 5);
    // An index with no bonus gives null or 0 instead of failing.
    EXPECT_EQ(BonusHandler::getInstance()->getBonus(2), nullptr);
    EXPECT_EQ(BonusHandler::getInstance()->getBonusExpect(2), 0.0);
    EXPECT_EQ(BonusHandler::getInstance()->getARandomResult(3), 0);
}

TEST_F(BonusATest, CollectPaysRewardTimesBet) {
    GameUser* user = env.user();
    // Only the third colour can win, with a reward of 25; at a bet of 50 that pays 1250.
    BonusA* bonus = BonusA::create(jarConfig({{6, 5, "0"}, {5, 10, "0"}, {5, 25, "1"}, {5, 50, "0"}}));
    bonus->randomBonus();
    while (!bonus->isGameOver()) bonus->activeANewDiamond(bonus->getCurrentDiamondType());
    // A win count that is not zero shows that the payout is added to it, 100 + 1250, and does not
    // replace it.
    user->setWinCount(100);
    bonus->collectReward();
    EXPECT_EQ(bonus->getWinReward(), 25 * 50);
    EXPECT_EQ(user->getCoinsCount(), 5000 + 1250);
    EXPECT_EQ(user->getWinCount(), 1350);
    EXPECT_EQ(env.eventsNamed("Bonus_Game").back().attributes[1].second, "Purple_Diamond");
    // Paid once: a second collect, or one after the plan is cleared, pays nothing.
    bonus->collectReward();
    bonus->clearData();
    bonus->collectReward();
    EXPECT_EQ(user->getCoinsCount(), 5000 + 1250);
    EXPECT_EQ(env.eventsNamed("Bonus_Game").size(), 1u);
    engine::Array* rewards = bonus->getRewardCfg();
    // This array counts from 0, so index 3 is the fourth colour, and the bet is already in it: 50
    // * 50 = 2500.
    EXPECT_EQ(static_cast<engine::Integer*>(rewards->objectAtIndex(3))->getValue(), 2500);
}

// Builds the chests of one turn as {type, count} pairs, stored as strings. In the tests below type
// 2 is coins and type 0 a skull.
engine::Array* turn(std::initializer_list<std::pair<int, int>> chests) {
    auto* out = engine::Array::create();
    for (auto [type, count] : chests) {
        auto* d = engine::Dictionary::create();
        d->setObject(engine::String::createWithFormat("%d", type), "Type");
        d->setObject(engine::String::createWithFormat("%d", count), "Count");
        out->addObject(d);
    }
    return out;
}

class BonusBTest : public ::testing::Test {
protected:
    void SetUp() override { env.chooseMachine(1); }
    ModelTestEnv env;
};

TEST_F(BonusBTest, ScoringAcrossTurns) {
    BonusB* bonus = BonusHandler::getInstance()->getBonusB();
    EXPECT_EQ(bonus->getTurns()->count(), 9u);
    engine::Array* chests = bonus->getNextTurnChest();
    ASSERT_EQ(chests->count(), 5u);
    // Asking for the chests is what moves the game to the next turn, so the calls below also count
    // turns.
    EXPECT_EQ(bonus->getCurrentTurn(), 1);
    EXPECT_EQ(bonus->activeANewChest(kChestTypeDoubler, 0), 0);  // doubling nothing
    bonus->getNextTurnChest();
    // One skull does not end the game, and coins can still be won in the same turn.
    EXPECT_EQ(bonus->activeANewChest(kChestTypeSkull, 0), 0);
    EXPECT_EQ(bonus->activeANewChest(kChestTypeCoins, 100), 100);
    EXPECT_FALSE(bonus->isGameover());
    bonus->getNextTurnChest();
    // The next turn clears the skull count, so skulls from different turns do not add up.
    EXPECT_EQ(bonus->getEndSymbolCount(), 0);
    // The call returns the running total after the chest: 100 doubled is 200.
    EXPECT_EQ(bonus->activeANewChest(kChestTypeDoubler, 0), 200);
    for (int t = 4; t <= 8; ++t) bonus->getNextTurnChest();
    bonus->getNextTurnChest();  // turn 9
    bonus->activeANewChest(kChestTypeSkull, 0);
    EXPECT_FALSE(bonus->isWin());  // a single skull in turn 9 does not win
    // Coins in turn 9 win the game even after one skull; the total is now 200 + 50.
    bonus->activeANewChest(kChestTypeCoins, 50);
    EXPECT_TRUE(bonus->isWin());
    EXPECT_TRUE(bonus->isGameover());
    // Pays the total of 250 as it stands, with no further factor for the bet.
    bonus->collectReward();
    bonus->collectReward();  // paid once per game
    EXPECT_EQ(env.user()->getCoinsCount(), 5000 + 250);
    EXPECT_EQ(env.eventsNamed("Bonus_Game").back().attributes,
              (vantorel::VnEventAttributes{{"Bonus_Index", "Bonus_Game_2"}, {"Bonus_2_End_Type", "End_Turn_9"}}));
    bonus->clearData();
    bonus->getNextTurnChest();
    bonus->activeANewChest(kChestTypeSkull, 0);
    // The second skull within one turn ends the game.
    bonus->activeANewChest(kChestTypeSkull, 0);
    EXPECT_TRUE(bonus->isGameover());
    EXPECT_EQ(bonus->getTotalReward(), 0);
    bonus->clearData();
}

TEST_F(BonusBTest, ChestCountsAreMultipliedByTheBet) {
    BonusB* bonus = BonusHandler::getInstance()->getBonusB();
    int bet = env.user()->getCurrentBet();
    int sum = 0;
    // The counts handed out already contain the bet, which is why collectReward does not multiply
    // again.
    for (engine::Ref* item : *bonus->getNextTurnChest()) sum += intAtPath(static_cast<engine::Dictionary*>(item), "Count", 0);
    EXPECT_EQ(sum, (1 + 1 + 2 + 3) * bet);
    bonus->clearData();
}

TEST_F(BonusBTest, MissingTurnsGiveNoChests) {
    // A config with no turns gives an empty array, not null, so callers can loop over the result.
    BonusB* empty = BonusB::create(engine::Dictionary::create());
    EXPECT_TRUE(empty->getNextTurnChest()->empty());
    EXPECT_EQ(empty->getARandomResult(), 0);
    EXPECT_EQ(BonusB::create(nullptr)->getBonusExcpect(), 0.0);
    // Two entries, "1" and "7". Turns are looked up by number, so the second call finds nothing;
    // the third is past the number of entries and starts again at "1".
    auto* gap = engine::Dictionary::create();
    gap->setObject(turn({{2, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}}), "1");
    gap->setObject(turn({{2, 3}}), "7");  // "2" is missing
    BonusB* partial = BonusB::create(gap);
    EXPECT_EQ(partial->getNextTurnChest()->count(), 5u);
    EXPECT_TRUE(partial->getNextTurnChest()->empty());
    EXPECT_TRUE(partial->getNextTurnChest()->count() == 5u);  // past the entries: back to the first
    // A turn without chests must not bring a division by zero into the expectation.
    EXPECT_TRUE(std::isfinite(partial->getBonusExcpect()));
    for (int i = 0; i < 50; ++i) EXPECT_GE(partial->getARandomResult(), 0);
}

TEST_F(BonusBTest, ExpectationOfASkullTurn) {
    // Turn 1: four coins of 1 and a skull; turns 2-9: five skulls end every game.
    auto* cfg = engine::Dictionary::create();
    cfg->setObject(turn({{2, 1}, {2, 1}, {2, 1}, {2, 1}, {0, 0}}), "1");
    for (int t = 2; t <= 9; ++t) cfg->setObject(turn({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}), std::to_string(t));
    BonusB* bonus = BonusB::create(cfg);
    // One skull cannot end turn 1, so a coin of 1 is sure to come; in turn 2 two skulls in a row
    // end the game with that 1.
    EXPECT_DOUBLE_EQ(bonus->getBonusExcpect(), 1.0);  // the first turn always pays 1
    // Turns count from 0 here: index 1 is the second turn, where the end is certain.
    EXPECT_DOUBLE_EQ(bonus->getEndProbability(1), 1.0);
    EXPECT_FLOAT_EQ(static_cast<float>(bonus->getCountIncrease(0)), 1.0f);
    // Chance has no effect on the outcome with this config, so the simulated mean must equal the
    // computed one to all eight decimals.
    engine::Dictionary* report = bonus->doTest();
    EXPECT_EQ(stringAtPath(report, "expect", "")->getString(), "1.00000000");
    EXPECT_EQ(stringAtPath(report, "test", "")->getString(), "1.00000000");
    EXPECT_EQ(stringAtPath(report, "endTurnCountTest", "")->getString(), "2.00000000");
    EXPECT_EQ(arrayAtPath(report, "EndTurnExpect", nullptr)->count(), 9u);
}

TEST_F(BonusBTest, ShippedShapeExpectationMatchesSimulation) {
    BonusB* bonus = BonusHandler::getInstance()->getBonusB();
    // The fixed seed gives the same 20000 games on each run, so the 5 percent margin cannot fail
    // by chance from one run to the next.
    vantorel::seedProcessRandom(3);
    double expect = bonus->getBonusExcpect();
    double sum = 0;
    const int games = 20000;
    for (int i = 0; i < games; ++i) sum += bonus->getARandomResult();
    EXPECT_NEAR(sum / games, expect, expect * 0.05);
}

}  // namespace
