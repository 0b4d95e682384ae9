// The double-up gamble headless: five right guesses end in the settlement, a loss bought back
// with gems plays on with the same chances, the back key and the other alerts cannot end or
// claim a gamble out of turn, and every stake and payout reaches the save.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/CCRandomUtil.h"
#include "engine/run/KeypadDispatcher.h"
#include "kit/ProcessRandom.h"
#include "model/data/DataSource.h"
#include "scenes/common/WinningSettlementAlert.h"
#include "scenes/doubleup/DoubleUpAlert.h"
#include "scenes/doubleup/DoubleUpFailAlert.h"
#include "tests/scenes/ScreenTest.h"
#include "tests/support/LeakCheck.h"

namespace slots::test {
namespace {

constexpr int kStartCoins = 100000;

class DoubleUpTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The game scene under the gamble has the shared pieces (close buttons) loaded.
        CCLayerBoard::loadTextureForKey("Common/Common");
    }

    void TearDown() override {
        held = nullptr;
        ScreenTest::TearDown();
    }

    // The gamble over a win of `win` coins (already credited, as after a spin), dealt and ready.
    DoubleUpAlert* open(int win) {
        user()->setCoinsCount(kStartCoins);
        user()->setWinCount(win);
        scene = runScene();
        DoubleUpAlert* alert = DoubleUpAlert::create();
        if (!alert) return nullptr;
        held = alert;
        alert->showInNode(scene, true);
        frames(90);  // the flash, the deal
        return alert;
    }

    // The next `n` suits the gamble will draw after seeding with `seed` (nothing else draws in
    // between), and the generator put back to draw them.
    static std::vector<CardType> nextDraws(long seed, int n) {
        vantorel::seedProcessRandom(seed);
        std::vector<CardType> draws;
        for (int i = 0; i < n; ++i) draws.push_back(CardType(CCRandomUtil::randomRangeInt(1, 4)));
        vantorel::seedProcessRandom(seed);
        return draws;
    }

    static CardType anotherSuit(CardType suit) { return suit == kCardTypeClub ? kCardTypeHeart : kCardTypeClub; }

    void tapNode(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    DoubleUpFailAlert* failAlert(DoubleUpAlert* alert) {
        return dynamic_cast<DoubleUpFailAlert*>(alert->getChildByTag(CCAlertBase::kAlertTag));
    }

    std::vector<std::string> doubleUpEnds() const {
        std::vector<std::string> out;
        for (const auto& e : env->eventsNamed("Double_Up")) {
            std::string line;
            for (const auto& [key, value] : e.attributes) line += (line.empty() ? "" : " ") + value;
            out.push_back(line);
        }
        return out;
    }

    engine::Scene* scene = nullptr;
    engine::RefPtr<DoubleUpAlert> held;
};

TEST_F(DoubleUpTest, FiveRightGuessesEndInTheSettlementAndReachTheSave) {
    DoubleUpAlert* alert = open(100);
    ASSERT_NE(alert, nullptr);
    ASSERT_NE(alert->getMiddleCard(), nullptr);
    EXPECT_TRUE(alert->getBetButton(kCardTypeRed)->isEnabled());
    const std::vector<CardType> draws = nextDraws(11, 5);

    int stake = 100, coins = kStartCoins;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        tapNode(alert->getBetButton(draws[std::size_t(i)]));  // the suit that will come: x4
        EXPECT_TRUE(alert->isResolving());
        EXPECT_FALSE(alert->getBetButton(kCardTypeRed)->isEnabled());
        coins += 3 * stake;  // the stake taken, four times it paid
        stake *= 4;
        EXPECT_EQ(user()->getCoinsCount(), coins);
        EXPECT_EQ(user()->getWinCount(), stake);
        frames(70);  // turned (0.4 s), then on to the history (0.6 s)
        EXPECT_EQ(alert->getChancesLeft(), 4 - i);
        frames(30);
    }
    EXPECT_EQ(alert->getMultiplier(), 1024);
    EXPECT_EQ(alert->getHistoryCards()->count(), 5u);
    EXPECT_EQ(user()->getCardRecord()->count(), 5u);
    // No chance is left: a press takes no stake.
    alert->doubleUp(kCardTypeRed);
    EXPECT_EQ(user()->getCoinsCount(), coins);

    frames(60);  // the claim runs by itself a second after the fifth card settled
    WinningSettlementAlert* settlement = alert->getSettlementAlert();
    ASSERT_NE(settlement, nullptr);
    EXPECT_EQ(settlement->getWinningCount(), 102400);
    EXPECT_TRUE(doubleUpEnds().empty()) << "the gamble ends when the settlement does";
    EXPECT_FALSE(alert->isDidDismiss());

    frames(180);  // the count
    settlement->onCollect(nullptr);
    frames(60);
    EXPECT_EQ(doubleUpEnds(), std::vector<std::string>{"End_Turn_5 End_Mult_1024"});
    EXPECT_TRUE(alert->isDidDismiss());
    EXPECT_EQ(reloadProfile()->getCoinsCount(), coins);
    expectNoMissingResources();
}

TEST_F(DoubleUpTest, ALossBoughtBackWithGemsPlaysOnWithTheSameChances) {
    DoubleUpAlert* alert = open(3000);
    ASSERT_NE(alert, nullptr);
    user()->setGemsCount(10);
    const std::vector<CardType> draws = nextDraws(3, 1);
    tapNode(alert->getBetButton(anotherSuit(draws[0])));
    EXPECT_EQ(user()->getCoinsCount(), kStartCoins - 3000) << "the stake is gone";

    // The lost card is resolving: the back key claims nothing now.
    director->getKeypadDispatcher()->dispatchBackClicked();
    EXPECT_FALSE(alert->isDidDismiss());
    frames(100);
    DoubleUpFailAlert* fail = failAlert(alert);
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(DoubleUpFailAlert::getGemsCount(), 2);
    frames(30);

    tapNode(fail->getTryAgainButton());
    EXPECT_EQ(user()->getGemsCount(), 8);
    EXPECT_EQ(user()->getDiamondCostCountInDoubleUp(), 2);
    EXPECT_EQ(user()->getCoinsCount(), kStartCoins) << "the win is paid back";
    frames(120);
    EXPECT_FALSE(alert->isDidDismiss()) << "the loss screen's end does not end the gamble";
    EXPECT_EQ(alert->getChancesLeft(), 5);
    EXPECT_TRUE(alert->isLastDrawWon());
    EXPECT_TRUE(alert->getBetButton(kCardTypeHeart)->isEnabled()) << "a new card is dealt";
    EXPECT_TRUE(doubleUpEnds().empty());
    EXPECT_EQ(reloadProfile()->getCoinsCount(), kStartCoins) << "the buy-back is in the save";
}

TEST_F(DoubleUpTest, BuyBackPricesAndTooFewGems) {
    struct Case {
        int win, gems;
    };
    for (const Case& c : {Case{1500, 1}, Case{1501, 2}, Case{1, 1}, Case{0, 0}, Case{45000, 30}}) {
        user()->setWinCount(c.win);
        EXPECT_EQ(DoubleUpFailAlert::getGemsCount(), c.gems) << c.win;
    }

    allowLeaksInThisTest();  // the store's catalogue and purchase helper live for the process
    DoubleUpAlert* alert = open(3000);
    ASSERT_NE(alert, nullptr);
    user()->setGemsCount(1);
    const std::vector<CardType> draws = nextDraws(3, 1);
    alert->doubleUp(anotherSuit(draws[0]));
    frames(100);
    DoubleUpFailAlert* fail = failAlert(alert);
    ASSERT_NE(fail, nullptr);
    frames(30);
    fail->onTryAgain(nullptr);
    EXPECT_EQ(user()->getGemsCount(), 1) << "too few gems: nothing is taken";
    EXPECT_EQ(user()->getDiamondCostCountInDoubleUp(), 0) << "an unpaid cost is not recorded";
    EXPECT_EQ(user()->getCoinsCount(), kStartCoins - 3000);
    EXPECT_FALSE(fail->isDidDismiss()) << "the store opens over the loss screen, which stays";
    EXPECT_NE(fail->getChildByTag(CCAlertBase::kAlertTag), nullptr);
}

TEST_F(DoubleUpTest, GivingUpZeroesTheWinAndEndsTheGamble) {
    DoubleUpAlert* alert = open(500);
    ASSERT_NE(alert, nullptr);
    const std::vector<CardType> draws = nextDraws(21, 2);
    // One right colour first, then a wrong suit.
    const CardType colour =
        draws[0] == kCardTypeHeart || draws[0] == kCardTypeDiamond ? kCardTypeRed : kCardTypeBlack;
    alert->doubleUp(colour);
    frames(100);
    EXPECT_EQ(alert->getChancesLeft(), 4);
    EXPECT_EQ(user()->getWinCount(), 1000);
    alert->doubleUp(anotherSuit(draws[1]));
    frames(100);
    ASSERT_NE(failAlert(alert), nullptr);
    frames(30);

    // The back key on the loss screen gives up.
    director->getKeypadDispatcher()->dispatchBackClicked();
    frames(120);
    EXPECT_EQ(user()->getWinCount(), 0);
    EXPECT_TRUE(alert->isDidDismiss());
    EXPECT_EQ(doubleUpEnds(), std::vector<std::string>{"End_Turn_1 End_Mult_0"});
    EXPECT_EQ(user()->getCoinsCount(), kStartCoins - 500 + 1000 - 1000);
}

TEST_F(DoubleUpTest, CollectingKeepsTheWinAndTheStoreDoesNotEndTheGamble) {
    allowLeaksInThisTest();  // the store's catalogue and purchase helper live for the process
    DoubleUpAlert* alert = open(800);
    ASSERT_NE(alert, nullptr);
    alert->onGemCallback(nullptr);
    frames(60);
    auto* store = dynamic_cast<CCAlertBase*>(alert->getChildByTag(CCAlertBase::kAlertTag));
    ASSERT_NE(store, nullptr);
    store->dismiss(true);
    frames(60);
    EXPECT_FALSE(alert->isDidDismiss());

    director->getKeypadDispatcher()->dispatchBackClicked();  // the back key collects
    frames(60);
    EXPECT_TRUE(alert->isDidDismiss());
    EXPECT_EQ(user()->getCoinsCount(), kStartCoins);
    EXPECT_EQ(user()->getWinCount(), 800);
    EXPECT_EQ(doubleUpEnds(), std::vector<std::string>{"End_Turn_0 End_Mult_1"});
}

}  // namespace
}  // namespace slots::test
