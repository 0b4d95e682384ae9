// The level-up alert: the reward paid as it is built, one or two reward rows, collect closing
// it or turning it over to the unlocked machine, play now and close on that page, the back key.

#include <gtest/gtest.h>

#include "config/GameConfig.h"
#include "scenes/game/LevelUpAlert.h"
#include "tests/scenes/game/GameScreenTest.h"
#include "ui/effect/FireWorkNode.h"

namespace slots::test {
namespace {

class LevelUpAlertTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        chooseMachine(0);
        loadSceneAtlases(0);
        runGameScene();
    }
    // Levels the player up by gaining `levels` levels from `from`, as a spin's experience does.
    void levelUpFrom(int from) {
        user()->setLevel(from);
        user()->setNextLevelMaxExp(GameConfig::sharedGameConfig()->getLevelExp(from));
        user()->setCurrentLevelExp(0);
        user()->addExp(user()->getNextLevelMaxExp());
        ASSERT_TRUE(user()->isLevelUp());
    }
    LevelUpAlert* show() {
        LevelUpAlert* alert = LevelUpAlert::create();
        EXPECT_NE(alert, nullptr);
        if (!alert) return nullptr;
        alert->setAlertDelegate(gameLayer);
        alert->showInNode(gameLayer, true);
        alert->setKeypadEnabled(true);  // the stand-in game layer has no back key to hand over
        seconds(1);
        return alert;
    }
};

TEST_F(LevelUpAlertTest, PaysTheLevelAsItIsBuiltAndCollectCloses) {
    levelUpFrom(2);
    const int coins = user()->getCoinsCount();
    const int reward = GameConfig::sharedGameConfig()->getLevelUpCoins(user()->getLevel());
    engine::RefPtr<LevelUpAlert> alert = show();
    ASSERT_TRUE(alert);
    EXPECT_EQ(user()->getCoinsCount(), coins + reward);
    EXPECT_EQ(alert->getPaidCoins(), reward);
    EXPECT_EQ(alert->getRewardRows(), user()->isUnlockNewMaxBet() ? 2 : 1);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene()->getChildByTag(LevelUpAlert::kFireworkTag), nullptr);
    EXPECT_EQ(effects().back(), "level_up.wav");
    if (user()->getUnlockSlotsIndex() < 1) {
        tapNode(alert->getCollectButton());
        seconds(1);
        EXPECT_FALSE(alert->isGotoNextSlots());
        EXPECT_EQ(alert->getParent(), nullptr);
        EXPECT_EQ(gameLayer->count("alertDidDismiss"), 1);
    }
    expectNoMissingResources();
}

TEST_F(LevelUpAlertTest, AnUnlockingLevelTurnsOverToOfferTheMachine) {
    // Machine 1 opens at level 20.
    levelUpFrom(19);
    ASSERT_GE(user()->getUnlockSlotsIndex(), 1);
    for (bool playNow : {true, false}) {
        SCOPED_TRACE(playNow ? "play now" : "close");
        engine::RefPtr<LevelUpAlert> alert = show();
        ASSERT_TRUE(alert);
        tapNode(alert->getCollectButton());
        EXPECT_FALSE(alert->isEnabled());  // while it turns
        seconds(0.6f);
        EXPECT_TRUE(alert->isUnlockShown());
        EXPECT_TRUE(alert->isEnabled());
        ASSERT_NE(alert->getCloseButton(), nullptr);
        ASSERT_NE(alert->getPlayNowButton(), nullptr);
        tapNode(playNow ? alert->getPlayNowButton() : alert->getCloseButton());
        seconds(1);
        EXPECT_EQ(alert->isGotoNextSlots(), playNow);
        EXPECT_EQ(alert->getParent(), nullptr);
        const auto events = env->eventsNamed("Go_To_Next_Slots");
        ASSERT_FALSE(events.empty());
    }
    expectNoMissingResources();
}

TEST_F(LevelUpAlertTest, BackKeyCollectsThenClosesTheUnlockPage) {
    levelUpFrom(19);
    engine::RefPtr<LevelUpAlert> alert = show();
    ASSERT_TRUE(alert);
    backKey();
    seconds(0.6f);
    EXPECT_TRUE(alert->isUnlockShown());
    backKey();
    seconds(1);
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_FALSE(alert->isGotoNextSlots());
}

}  // namespace
}  // namespace slots::test
