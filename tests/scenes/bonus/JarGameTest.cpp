// The jar game headless, taps through the real dispatcher: the layout, a pick's timing, the
// end (every jar shows a diamond, coins rain, the settlement shows the win) and the one payout
// that reaches the save, whatever else closes the screen afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run/KeypadDispatcher.h"
#include "kit/ProcessRandom.h"
#include "model/rules/BonusHandler.h"
#include "scenes/bonus/BonusGameAAlert.h"
#include "scenes/common/WinningSettlementAlert.h"
#include "tests/scenes/RecordingGameLayer.h"
#include "tests/scenes/ScreenTest.h"
#include "tests/support/LeakCheck.h"

namespace slots::test {
namespace {

class JarGameTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The game scene under the bonus has the machine's symbols loaded (a used jar shows one).
        CCLayerBoard::loadTextureForKey("SlotScene_0/slots_0/hero");
        user()->setCurrentSlotsIndex(0);
    }

    void TearDown() override {
        held = nullptr;
        ScreenTest::TearDown();
    }

    // The jar game built and shown over a recording game layer, as the game scene shows it.
    BonusGameAAlert* open() {
        engine::Scene* scene = runScene();
        game = RecordingGameLayer::create();
        game->setTag(GameLayerServices::kGameLayerTag);
        scene->addChild(game);
        auto* alert = dynamic_cast<BonusGameAAlert*>(BonusGameALert::createWithIndex(0));
        if (!alert || !alert->createView()) return nullptr;
        held = alert;
        alert->setAlertDelegate(game);
        alert->showInNode(game, true);
        frames(150);  // the slow fade in
        return alert;
    }

    void tapNode(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    RecordingGameLayer* game = nullptr;
    engine::RefPtr<BonusGameAAlert> held;
};

TEST_F(JarGameTest, TwentyJarsInTwoFullRowsAndTwoShortOnesOnTheRight) {
    BonusGameAAlert* alert = open();
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->getJarMenu()->getChildrenCount(), 20u);
    const engine::Point origin = alert->getJar(0)->getPosition();
    const float dx = alert->getJar(1)->getPosition().x - origin.x;
    const float dy = alert->getJar(7)->getPosition().y - origin.y;
    EXPECT_GT(dx, 0);
    EXPECT_GT(dy, 0);
    struct Cell {
        int jar, column, row;
    };
    for (const Cell c : {Cell{6, 6, 0}, Cell{13, 6, 1}, Cell{14, 4, 2}, Cell{16, 6, 2}, Cell{17, 4, 3}, Cell{19, 6, 3}}) {
        EXPECT_FLOAT_EQ(alert->getJar(c.jar)->getPosition().x, origin.x + dx * float(c.column)) << c.jar;
        EXPECT_FLOAT_EQ(alert->getJar(c.jar)->getPosition().y, origin.y + dy * float(c.row)) << c.jar;
    }
    // The pay table: 2, 3, 4 and 5 slots, hidden until found.
    for (int type = 1; type <= 4; ++type) {
        ASSERT_EQ(alert->getSlots(type)->count(), std::size_t(type + 1));
        EXPECT_FALSE(static_cast<engine::Node*>(alert->getSlots(type)->objectAtIndex(0))->isVisible());
    }
    expectNoMissingResources();
}

TEST_F(JarGameTest, APickBreaksTheJarAndItsDiamondFliesAfterTheBreak) {
    vantorel::seedProcessRandom(8);
    BonusGameAAlert* alert = open();
    ASSERT_NE(alert, nullptr);
    const int colour = alert->getBonusModel()->getCombination()->count() > 0
                           ? static_cast<engine::Integer*>(alert->getBonusModel()->getCombination()->objectAtIndex(0))
                                 ->getValue()
                           : 0;
    audio.reset();
    Jar* jar = alert->getJar(3);
    tapNode(jar);
    EXPECT_EQ(effects(), std::vector<std::string>{"break_pot.mp3"});
    EXPECT_FALSE(jar->isEnabled());
    EXPECT_EQ(jar->getDiamondType(), colour);
    EXPECT_NE(jar->getChildByTag(Jar::kBreakTag), nullptr) << "the break plays on the jar";
    auto* slot = static_cast<engine::Node*>(alert->getSlots(colour)->objectAtIndex(0));
    frames(34);  // 0.57 s
    EXPECT_FALSE(slot->isVisible());
    frames(4);   // past 0.6 s
    EXPECT_TRUE(slot->isVisible());
    EXPECT_EQ(effects().back(), "jewel_fly.mp3");
    tapNode(jar);  // a used jar takes no second pick
    EXPECT_EQ(alert->getBonusModel()->getFoundCount(colour), 1);
    director->getKeypadDispatcher()->dispatchBackClicked();  // the back key does nothing
    frames(5);
    EXPECT_FALSE(alert->isDidDismiss());
}

TEST_F(JarGameTest, AWholeGamePaysTheRulesWinOnceIntoTheSave) {
    allowLeaksInThisTest();  // the break animation's file joins the process-wide skeleton cache
    vantorel::seedProcessRandom(21);
    BonusGameAAlert* alert = open();
    ASSERT_NE(alert, nullptr);
    BonusA* rules = alert->getBonusModel();
    const int coins = user()->getCoinsCount();
    int taps = 0;
    while (!rules->isGameOver() && taps < 20) {
        tapNode(alert->getJar(taps++));
        frames(3);  // quick taps, each takes the next planned diamond
    }
    ASSERT_TRUE(rules->isGameOver());
    const int win = rules->getWinReward();
    const int winner = rules->getWinDiamondType();
    EXPECT_GT(win, 0);
    EXPECT_EQ(rules->getFoundCount(winner), BonusA::getEndDiamondCount(winner));
    // The deciding tap disabled every jar at once.
    if (taps < 20) {
        tapNode(alert->getJar(taps));
        EXPECT_TRUE(alert->getJar(taps)->isEnabled());
        EXPECT_EQ(alert->getJar(taps)->getDiamondType(), 0);
    }

    frames(60 * 2 + 70);  // the end animation after 2 s, the reveal 1 s later
    for (int i = 0; i < 20; ++i) EXPECT_NE(alert->getJar(i)->getDiamondType(), 0) << "jar " << i;
    EXPECT_EQ(game->count("addCoinsRain"), 1);
    frames(50);  // the settlement 0.7 s after the reveal
    WinningSettlementAlert* settlement = nullptr;
    for (engine::Node* child : game->getChildren())
        if (auto* found = dynamic_cast<WinningSettlementAlert*>(child)) settlement = found;
    ASSERT_NE(settlement, nullptr);
    EXPECT_EQ(settlement->getWinningCount(), win);
    frames(50);  // paid and leaving 0.7 s later
    EXPECT_TRUE(alert->isPaid());
    EXPECT_EQ(user()->getCoinsCount(), coins + win);

    // Nothing pays twice: the alert's own dismissal callback and the rules' collect.
    alert->alertDidDismiss(nullptr);
    BonusHandler::getInstance()->getBonusA()->collectReward();
    frames(120);
    EXPECT_EQ(user()->getCoinsCount(), coins + win);
    EXPECT_EQ(reloadProfile()->getCoinsCount(), coins + win);
}

}  // namespace
}  // namespace slots::test
