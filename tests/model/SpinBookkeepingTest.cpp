// The spin through the profile: paying, drawing, evaluating and booking; free-spin series.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "kit/ProcessRandom.h"
#include "model/rules/WinningControlHandler.h"
#include "tests/model/ModelTestEnv.h"

using slots::test::ModelTestEnv;
using slots::test::windows;

namespace {

// Plays whole spins on machine 0 and checks the coins, experience, win totals, free spins and
// reported events they leave behind. A spin goes through three calls in order: spin() takes the
// bet or a free spin and draws, spinDone() evaluates the windows, and updateSpinResult() books the
// win. Most payout tests replace the drawn windows between the first two calls, so the random draw
// does not decide the outcome. The win control tests set the user's event and counter first and
// then release the shared handler.
class SpinBookkeepingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the draws the same from run to run.
        vantorel::seedProcessRandom(7);
        slots = env.chooseMachine(0);
        user = env.user();
    }
    // Books the given windows as the result of the spin in progress.
    void settle(engine::Dictionary* w) {
        // Has to follow spin(), whose own draw would replace these windows, and come before
        // spinDone(), which evaluates them.
        slots->setSpinSymbolDic(w);
        user->spinDone();
        user->updateSpinResult();
    }
    ModelTestEnv env;
    Slots* slots = nullptr;
    GameUser* user = nullptr;
};

TEST_F(SpinBookkeepingTest, PaysTheBetAndBooksTheWin) {
    // Reads as symbol 5, three in a row, paying 250 percent of the bet.
    slots->initReward(slots::test::rewardTable({{5, 3, 250}}));
    ASSERT_EQ(user->getCurrentBet(), 50);
    ASSERT_EQ(user->spin(), 1);
    EXPECT_EQ(user->getCoinsCount(), 4950);
    EXPECT_EQ(user->getCurrentLevelExp(), 50);  // experience equals the bet
    // One list per reel. Symbol 5 sits in the middle of the first three reels and 6 ends the run
    // there. Symbols 12 and 13 fill whole rows but have no entry in the reward table, so they pay
    // nothing.
    settle(windows({{12, 5, 13}, {12, 5, 13}, {12, 5, 13}, {12, 6, 13}, {12, 6, 13}}));
    EXPECT_EQ(user->getRewardCurrentSpin(), 125);  // 50 x 250 / 100
    EXPECT_EQ(user->getCoinsCount(), 5075);
    EXPECT_EQ(user->getWinCount(), 125);
    auto spins = env.eventsNamed("Spin");
    ASSERT_EQ(spins.size(), 1u);
    EXPECT_EQ(spins[0].attributes,
              (vantorel::VnEventAttributes{{"Bet", "Bet_50"}, {"Slots_Index", "Slots_Index_1"}, {"Result", "HighWin"}}));
    // The reload reads the save again, so this fails if the win was booked in memory alone.
    EXPECT_EQ(env.reload()->getCoinsCount(), 5075);  // booked and saved
}

TEST_F(SpinBookkeepingTest, CoinsWonRoundTowardZeroAndNameTheirTier) {
    struct Case {
        int betIndex;
        int reward;
        int coins;
        const char* tier;
    };
    // Bets 20 and 50; a reward of 490 is 4.9 bets.
    const Case cases[] = {{1, 250, 125, "HighWin"}, {0, 3, 0, "NoWin"}, {0, 5, 1, "LowWin"},
                          {1, 490, 245, "HighWin"}, {1, 500, 250, "BigWin"}, {1, 1000, 500, "MegaWin"},
                          {1, 1500, 750, "SuperWin"}};
    for (const auto& c : cases) {
        // Index 0 is the bet of 20 and index 1 the bet of 50. For example, 20 x 3 / 100 is 0.6,
        // which becomes 0 coins and NoWin, while 20 x 5 / 100 gives exactly 1 coin and LowWin.
        user->getCurrentSlotsData()->setBetIndex(c.betIndex);
        slots->initReward(slots::test::rewardTable({{5, 3, c.reward}}));
        int before = user->getCoinsCount();
        ASSERT_EQ(user->spin(), 1);
        settle(windows({{12, 5, 13}, {12, 5, 13}, {12, 5, 13}, {12, 6, 13}, {12, 6, 13}}));
        // The balance was read before the bet was paid, so the change is the win less the bet: 125
        // - 50 = 75 in the first case.
        EXPECT_EQ(user->getCoinsCount() - before, c.coins - user->getCurrentBet()) << c.reward;
        EXPECT_EQ(env.eventsNamed("Spin").back().attributes[2].second, c.tier) << c.reward;
    }
}

TEST_F(SpinBookkeepingTest, OutOfCoinsChangesNothing) {
    // One coin short of the bet of 50.
    user->setCoinsCount(49);
    int freeBefore = user->getFreeSpinCount();
    EXPECT_EQ(user->spin(), 3);
    // Asked twice because the first refusal and later ones are reported under different event
    // names, and one of each is expected below.
    EXPECT_EQ(user->spin(), 3);
    EXPECT_EQ(user->getCoinsCount(), 49);
    EXPECT_EQ(user->getFreeSpinCount(), freeBefore);
    EXPECT_EQ(user->getCurrentLevelExp(), 0);
    EXPECT_EQ(env.eventsNamed("Out_Of_Coins_First").size(), 1u);
    auto later = env.eventsNamed("Out_Of_Coins");
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].attributes, (vantorel::VnEventAttributes{{"Level", "Level_1"}, {"Slots_Index", "Slots_Index_1"}}));
    EXPECT_TRUE(user->ism_bOutOfCoinsFirst());
}

TEST_F(SpinBookkeepingTest, FreeSpinSeriesKeepsItsTotal) {
    // Three of symbol 5 pay twice the bet, 100 coins. For symbol 2 the last number counts free
    // spins and is not scaled by the bet.
    slots->initReward(slots::test::rewardTable({{5, 3, 200}, {2, 3, 2}}));
    auto* scatterWin = windows({{2, 5, 13}, {2, 5, 13}, {2, 5, 13}, {12, 6, 13}, {12, 6, 13}});  // 2 free spins, 100 coins
    auto* lineWin = windows({{12, 5, 13}, {12, 5, 13}, {12, 5, 13}, {12, 6, 13}, {12, 6, 13}});   // 100 coins
    user->setWinCount(999);
    ASSERT_EQ(user->spin(), 1);  // paid
    settle(scatterWin);
    EXPECT_EQ(user->getFreeSpinCount(), 2);
    EXPECT_EQ(env.eventsNamed("Free_Spin").back().attributes[1].second, "Scatter_Reward_Count_2");

    // Cleared so that the 200 expected at the end comes from the two free spins alone, without the
    // 100 won by the paid spin that started them.
    user->setWinCount(0);
    int coins = user->getCoinsCount();
    ASSERT_EQ(user->spin(), 1);  // free: leaves one
    EXPECT_EQ(user->getCoinsCount(), coins);
    settle(lineWin);
    // The flag goes up when a settled spin leaves one free spin, and comes down once that last one
    // is settled.
    EXPECT_TRUE(user->getFinalFreeSpin());
    ASSERT_EQ(user->spin(), 1);  // the last free spin
    settle(lineWin);
    EXPECT_FALSE(user->getFinalFreeSpin());
    EXPECT_EQ(user->getWinCount(), 200);  // the series' total stays
    ASSERT_EQ(user->spin(), 1);  // paid again: starts afresh
    settle(lineWin);
    EXPECT_EQ(user->getWinCount(), 100);
}

TEST_F(SpinBookkeepingTest, FreeSpinWithNoCoinsAsksForIntervention) {
    user->getCurrentSlotsData()->setFreeSpinCount(1);
    user->setCoinsCount(0);
    user->setGameEvent(kGameEventNormal);
    user->setSpinCountForInterference(0);
    // Released after the event and counter are set, so the handler is made again from these values
    // when the spin next needs it.
    WinningControlHandler::releaseInstance();
    ASSERT_EQ(user->spin(), 1);
    // The coins do not cover another spin, so the armed result of the first step is shown
    // although its spin count is not reached.
    EXPECT_TRUE(slots->getReel(0)->getIntervention());
    EXPECT_EQ(user->getCoinsCount(), 0);
}

TEST_F(SpinBookkeepingTest, DesignedResultStaysOnTheReelsAfterTheSpinSettles) {
    user->getCurrentSlotsData()->setFreeSpinCount(1);
    user->setCoinsCount(0);
    user->setGameEvent(kGameEventNormal);
    user->setSpinCountForInterference(0);
    WinningControlHandler::releaseInstance();
    ASSERT_EQ(user->spin(), 1);
    ASSERT_TRUE(slots->getReel(0)->getIntervention());
    // Reads the reels anew at each call and keeps the symbol types instead of the pointers, so the
    // comparison is about what the player sees.
    auto cellsOf = [&](int reel) {
        std::vector<int> types;
        for (engine::Ref* item : *user->getSpinSymbols(reel)) types.push_back(static_cast<Symbol*>(item)->getShowSymbolType());
        return types;
    };
    std::vector<std::vector<int>> shown;
    for (int k = 0; k < kReelCount; ++k) shown.push_back(cellsOf(k));
    // Settling finishes the step; arm steps on until another design is armed, which a later
    // read would pick up if the reels took the design at every read.
    WinningControlHandler* control = WinningControlHandler::getInstance();
    // The armed array serves as a marker: the loop below finishes steps until a different array is
    // armed, or stops when the steps are used up.
    engine::Array* armed = control->getAFormattedArray();
    user->spinDone();
    while (control->getAFormattedArray() == armed && !control->isCfgUseUp()) control->didFinishIntervention(true);
    // Guards the final check: if the same design were still armed, unchanged reels would prove
    // nothing.
    ASSERT_NE(control->getAFormattedArray(), armed) << "no second design to arm";
    for (int k = 0; k < kReelCount; ++k) EXPECT_EQ(cellsOf(k), shown[k]) << "reel " << k;
}

TEST_F(SpinBookkeepingTest, MissingResultCreditsNothing) {
    user->setWinCount(40);
    // Called with no spin before it. The old win of 40 is cleared, and the coins stay as they
    // were.
    user->updateSpinResult();
    EXPECT_EQ(user->getWinCount(), 0);
    EXPECT_EQ(user->getCoinsCount(), 5000);
    EXPECT_EQ(user->getRewardCurrentSpin(), 0);
}

TEST_F(SpinBookkeepingTest, ChosenStopsLandOnceAndBookAsInPlay) {
    const std::array<int, kReelCount> stops{3, 0, 7, 11, 2};
    // Hides the helper of the same name inside this test. It flattens the reels in order into one
    // list, so two results can be compared in one step.
    auto windows = [this] {
        std::vector<int> types;
        for (int k = 0; k < kReelCount; ++k)
            for (engine::Ref* cell : *static_cast<engine::Array*>(slots->getSpinSymbolDic()->objectForKey(k)))
                types.push_back(static_cast<Symbol*>(cell)->getShowSymbolType());
        return types;
    };
    // The same stops read straight from the machine: what the chosen spin must show.
    slots->spinReel(false, stops[0], stops[1], stops[2], stops[3], stops[4]);
    const std::vector<int> expected = windows();
    // Read after the direct draw above, so the increase of one checked below belongs to the chosen
    // spin. The refused attempt in between does not count.
    const int counter = user->getSpinCountForInterference();

    ASSERT_TRUE(user->setNextSpinStops(stops));
    user->setCoinsCount(10);  // refused for want of coins: the chosen stops wait
    EXPECT_EQ(user->spin(), 3);
    EXPECT_TRUE(user->getNextSpinStops());
    user->setCoinsCount(5000);
    ASSERT_EQ(user->spin(), 1);
    // The stops are used up by the spin that succeeds, so the spin after it draws normally.
    EXPECT_FALSE(user->getNextSpinStops());
    EXPECT_EQ(user->getCoinsCount(), 4950);
    EXPECT_EQ(user->getCurrentLevelExp(), 50);
    EXPECT_EQ(user->getSpinCountForInterference(), counter + 1);
    for (int k = 0; k < kReelCount; ++k) EXPECT_EQ(slots->getReel(k)->getSpinIndex(), stops[static_cast<std::size_t>(k)]);
    EXPECT_EQ(windows(), expected);
    ASSERT_NE(user->spinDone(), nullptr);
    user->updateSpinResult();
    EXPECT_EQ(env.eventsNamed("Spin").size(), 1u);  // booked like any spin

    // One bad stop rejects the whole set, and nothing is left waiting for the next spin.
    EXPECT_FALSE(user->setNextSpinStops({0, 0, -1, 0, 0}));  // -1 would mean "draw"
    EXPECT_FALSE(user->getNextSpinStops());
}

}  // namespace
