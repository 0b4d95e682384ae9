// The bottom bar and its adjust-bet panel: the bet buttons (wrapping, the panel, the double
// button, the bet-change callback, nothing but a click during a spin), the enabling during free
// spins, and the labels following the profile.

#include <gtest/gtest.h>

#include "scenes/game/GameBottomHubLayer.h"
#include "tests/scenes/game/GameScreenTest.h"

namespace slots::test {
namespace {

class BottomBarTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        chooseMachine(0);
        loadSceneAtlases(0);
        runGameScene();
        bar = GameBottomHubLayer::create();
        ASSERT_NE(bar, nullptr);
        gameLayer->addChild(bar);
        bar->setTarget(&watcher, callfuncO_selector(BetWatcher::changed));
        frames(1);
    }
    // Stands in for the game layer: counts the bet changes it is told of.
    struct BetWatcher : engine::Ref {
        void changed(engine::Ref*) { ++changes; }
        int changes = 0;
    };
    BetWatcher watcher;
    GameBottomHubLayer* bar = nullptr;
};

TEST_F(BottomBarTest, MinusAtTheLowestBetWrapsToTheHighestAndPopsThePanel) {
    GameUser* player = user();
    while (player->getBetIndex() > 0) player->reduceBet();
    const int lowest = player->getTotalBetCount();
    bar->setDoubelEnable(true);
    tapNode(bar->getMinusItem());
    EXPECT_EQ(player->getTotalBetCount(), player->getMaxBet());
    EXPECT_NE(player->getTotalBetCount(), lowest);
    EXPECT_EQ(bar->getBetLabel()->getCurrentNumber(), player->getTotalBetCount());  // at once
    ASSERT_NE(bar->getAjustBetAlert(), nullptr);
    EXPECT_TRUE(bar->getAjustBetAlert()->isShowing());
    EXPECT_EQ(bar->getAjustBetAlert()->getDiamondLabel()->getCurrentNumber(), player->getCurrentDiamondCount());
    EXPECT_EQ(bar->getAjustBetAlert()->getShadowLayer(), nullptr);
    EXPECT_FALSE(bar->getDoubleItem()->isEnabled());
    EXPECT_EQ(watcher.changes, 1);
    EXPECT_EQ(effects().front(), "button.mp3");

    // The panel hides after 3 s and stays until the next change, which replaces it.
    engine::RefPtr<AjustBetAlert> first = bar->getAjustBetAlert();
    seconds(3.1f);
    EXPECT_FALSE(first->isShowing());
    EXPECT_FALSE(first->isVisible());
    tapNode(bar->getPlusItem());
    EXPECT_EQ(player->getTotalBetCount(), lowest);  // plus at the highest wraps back
    EXPECT_NE(bar->getAjustBetAlert(), first.get());
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(BottomBarTest, DuringASpinTheBetButtonsOnlyClick) {
    GameUser* player = user();
    const int bet = player->getTotalBetCount();
    bar->spin();
    tapNode(bar->getPlusItem());
    tapNode(bar->getMinusItem());
    EXPECT_EQ(player->getTotalBetCount(), bet);
    EXPECT_EQ(bar->getAjustBetAlert(), nullptr);
    EXPECT_EQ(watcher.changes, 0);
    EXPECT_EQ(effects(), (std::vector<std::string>{"button.mp3", "button.mp3"}));
    bar->updateHubNumber();  // the spin settled
    EXPECT_FALSE(bar->isSpinning());
    tapNode(bar->getPlusItem());
    EXPECT_NE(player->getTotalBetCount(), bet);
}

TEST_F(BottomBarTest, DuringFreeSpinsOnlyTheBuyButtonFollowsTheControls) {
    user()->getCurrentSlotsData()->setFreeSpinCount(3);
    bar->setEnable(true);
    EXPECT_TRUE(bar->getBuyItem()->isEnabled());
    EXPECT_FALSE(bar->getMinusItem()->isEnabled());
    EXPECT_FALSE(bar->getPlusItem()->isEnabled());
    EXPECT_FALSE(bar->getDoubleItem()->isEnabled());
    bar->setEnable(false);
    EXPECT_FALSE(bar->getBuyItem()->isEnabled());
    user()->getCurrentSlotsData()->setFreeSpinCount(0);
    bar->setEnable(true);
    EXPECT_TRUE(bar->getMinusItem()->isEnabled());
    EXPECT_TRUE(bar->getPlusItem()->isEnabled());
}

TEST_F(BottomBarTest, LabelsFollowTheProfileAndAPurchase) {
    GameUser* player = user();
    EXPECT_EQ(bar->getCoinsLabel()->getCurrentNumber(), player->getCoinsCount());
    EXPECT_EQ(bar->getWinLabel()->getCurrentNumber(), 0);
    ASSERT_EQ(player->spin(), kSpinStatusSpun);
    bar->spin();
    EXPECT_EQ(bar->getCoinsLabel()->getCurrentNumber(), player->getCoinsCount());  // down at once
    player->setWinCount(250);
    player->setCoinsCount(player->getCoinsCount() + 250);
    bar->updateHubNumber();
    seconds(2);
    EXPECT_EQ(bar->getWinLabel()->getCurrentNumber(), 250);
    EXPECT_EQ(bar->getCoinsLabel()->getCurrentNumber(), player->getCoinsCount());
    // A credit outside the spin (a purchase landing later) reaches the label by itself.
    player->addCoins(1000);
    seconds(2);
    EXPECT_EQ(bar->getCoinsLabel()->getCurrentNumber(), player->getCoinsCount());
    expectNoMissingResources();
}

}  // namespace
}  // namespace slots::test
