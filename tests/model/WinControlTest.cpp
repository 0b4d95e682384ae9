// Win control on a small event table: arming, due draws, intervention and step advance.

#include <gtest/gtest.h>

#include "config/AppSetting.h"
#include "engine/core/FileUtils.h"
#include "kit/ProcessRandom.h"
#include "model/rules/WinningControlHandler.h"
#include "tests/model/ModelTestEnv.h"

using slots::test::ModelTestEnv;

namespace {

// Tests the win control on machine 0 with a fixed random seed. The handler is a singleton that
// takes its event and step from the user when it is built, so a test that changes the user's step
// or event must release the instance before it asks for control() again.
class WinControlTest : public ::testing::Test {
protected:
    // The event is set before the instance is released, so the handler built by the first
    // control() call sees the normal event's table.
    void SetUp() override {
        vantorel::seedProcessRandom(11);
        slots = env.chooseMachine(0);
        user = env.user();
        user->setGameEvent(kGameEventNormal);
        WinningControlHandler::releaseInstance();
    }
    // Fetched anew on every call: a pointer kept across releaseInstance() would refer to the old
    // instance.
    WinningControlHandler* control() { return WinningControlHandler::getInstance(); }
    // Reads the entry at index 1 of each reel's window, with the reels 0 to 4 as dictionary keys.
    std::vector<int> middleRow() {
        std::vector<int> out;
        for (int k = 0; k < 5; ++k) {
            auto* w = static_cast<engine::Array*>(slots->getSpinSymbolDic()->objectForKey(k));
            out.push_back(static_cast<Symbol*>(w->objectAtIndex(1))->getShowSymbolType());
        }
        return out;
    }
    ModelTestEnv env;
    Slots* slots = nullptr;
    GameUser* user = nullptr;
};

TEST_F(WinControlTest, FirstStepIsArmedAndDueAfterItsSpinCount) {
    ASSERT_EQ(control()->getCurrentCfgIndex(), 0);
    ASSERT_NE(control()->getAFormattedArray(), nullptr);
    EXPECT_FLOAT_EQ(control()->getRateCountLower(), 1.0f);
    EXPECT_EQ(control()->getSpinCountLower(), 5);
    // Lower 5, upper 5: the threshold is always 4, so the fifth spin intervenes.
    for (int spin = 0; spin < 4; ++spin) {
        // The counter rises by one per spin, so these four spins see 0 to 3, below the threshold
        // of 4, and the fifth sees 4.
        slots->spinReel(false, 0, 0, 0, 0, 0);
        EXPECT_FALSE(slots->getReel(0)->getIntervention()) << spin;
    }
    EXPECT_EQ(user->getSpinCountForInterference(), 4);
    slots->spinReel(false, 0, 0, 0, 0, 0);
    EXPECT_TRUE(slots->getReel(0)->getIntervention());
    EXPECT_EQ(middleRow(), (std::vector<int>{5, 5, 5, 8, 9}));  // the designed windows
    SpinResult* result = slots->spinDone(1);
    EXPECT_EQ(result->getWinCount(), 100);
    // A win of 100 gives 100 / 100.0 = 1.0, which reaches the step's lower rate of 1.0 and
    // finishes it.
    control()->contrastRate(result->getWinCount() / 100.0f, false, false);
    // Finished: the counter restarts and the free-spin step is armed.
    EXPECT_EQ(user->getSpinCountForInterference(), 0);
    EXPECT_EQ(control()->getCurrentCfgIndex(), 1);
    EXPECT_EQ(user->getCurrentWinControlIndex(), 1);
    EXPECT_TRUE(control()->getWaitForFreeSpins());
}

TEST_F(WinControlTest, FreeSpinTriggerStaysArmedUntilFreeSpinsAreWon) {
    user->setCurrentWinControlIndex(1);
    WinningControlHandler::releaseInstance();
    ASSERT_TRUE(control()->getWaitForFreeSpins());
    control()->contrastRate(50.0f, false, true);  // a big win or a bonus does not finish it
    EXPECT_EQ(control()->getCurrentCfgIndex(), 1);
    // The second argument reports won free spins, which finish this step even at a rate of 0.
    control()->contrastRate(0.0f, true, false);
    // Step 3 has no designed result for this machine: nothing armed, finished by its draw.
    EXPECT_EQ(control()->getCurrentCfgIndex(), 2);
    EXPECT_EQ(control()->getAFormattedArray(), nullptr);
    user->setSpinCountForInterference(0);
    control()->contrastRate(0.0f, false, false);  // threshold 1, counter 0: not yet
    EXPECT_EQ(control()->getCurrentCfgIndex(), 2);
    // The counter of 1 now meets the threshold of 1, so the step is passed although nothing was
    // won.
    user->setSpinCountForInterference(1);
    control()->contrastRate(0.0f, false, false);
    EXPECT_EQ(control()->getCurrentCfgIndex(), 3);
}

TEST_F(WinControlTest, RunningOutOfCoinsSkipsUnarmableStepsAndIntervenes) {
    user->setCurrentWinControlIndex(2);  // the unarmable step
    WinningControlHandler::releaseInstance();
    // The first argument reports that the coins have run out. The spin itself moves from step 2 to
    // step 3 and uses that step's windows.
    slots->spinReel(true, 0, 0, 0, 0, 0);
    EXPECT_EQ(control()->getCurrentCfgIndex(), 3);
    EXPECT_TRUE(slots->getReel(0)->getIntervention());
    EXPECT_EQ(middleRow(), (std::vector<int>{5, 5, 5, 8, 9}));
}

TEST_F(WinControlTest, UsedUpTablesAndEventZeroNeverIntervene) {
    struct Case {
        GameEvent event;
        int index;
    };
    // Step 3 is the last one, so index 4 is just past the table and 9 well past it. The other two
    // events count as used up already at index 0.
    for (auto c : {Case{kGameEventNormal, 4}, Case{kGameEventNormal, 9}, Case{kGameEventNone, 0}, Case{kGameEventLongOff, 0}}) {
        user->setGameEvent(c.event);
        user->setCurrentWinControlIndex(c.index);
        // A counter of 1000 is far above the thresholds seen in these tests, so a missing
        // intervention comes from the used-up table and not from the count.
        user->setSpinCountForInterference(1000);
        WinningControlHandler::releaseInstance();
        EXPECT_TRUE(control()->isCfgUseUp());
        slots->spinReel(true, 0, 0, 0, 0, 0);
        EXPECT_FALSE(slots->getReel(0)->getIntervention());
        EXPECT_FALSE(control()->isNeedIntervention());
    }
}

TEST_F(WinControlTest, ThresholdIsDrawnFreshEveryTime) {
    // Lower 1, upper 10 would give threshold 0 one time in ten at counter 0; the fixture's last
    // step has lower 1, upper 1: always due.
    user->setCurrentWinControlIndex(3);
    WinningControlHandler::releaseInstance();
    user->setSpinCountForInterference(0);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(control()->isNeedIntervention());
}

TEST_F(WinControlTest, EditorModeWritesTheTestLog) {
    AppSetting::currentAppSetting()->setIsEditerModeOn(true);
    // Two calls must leave two lines in call order, so the second is appended to the log and does
    // not replace the first.
    control()->didFinishIntervention(true);
    control()->didFinishIntervention(true);
    // The setting is shared by the whole process, so it is switched off before the ASSERT below
    // can leave the test early.
    AppSetting::currentAppSetting()->setIsEditerModeOn(false);
    auto text = engine::FileUtils::getInstance()->getStringFromFile(env.dir().file("WinControlTest.csv"));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "Normal, 1, 0, 1.0,0,0\nNormal, 1, 0, 0.0,3,0\n");
}

}  // namespace
