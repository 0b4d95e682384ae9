// The daily wheel headless: the wheel's frame-by-frame landing, the frame's lights, both faces,
// the countdown, and the claim that pays the summary's total once into the save.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/run/KeypadDispatcher.h"
#include "config/LocalizedNames.h"
#include "kit/DateUtil.h"
#include "kit/ProcessRandom.h"
#include "model/data/DataSource.h"
#include "model/rules/TurnTable.h"
#include "scenes/wheel/DailySlotsLayer.h"
#include "tests/scenes/ScreenTest.h"
#include "tests/support/LeakCheck.h"

namespace slots::test {
namespace {

class DailyWheelTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ModelTestEnv::serverTimeReceived();
        user();  // the profile is made before the screen asks for it
    }

    void TearDown() override {
        held = nullptr;
        ScreenTest::TearDown();
    }

    // The atlases the wheel's pieces draw from, for tests of a piece on its own.
    static void loadWheelAtlases(bool free) {
        for (const char* atlas : {"DailySlotsLayer/DailySlots", "DailySlotsLayer/bg_turntable"})
            CCLayerBoard::loadTextureForKey(atlas);
        CCLayerBoard::loadTextureForKey(vantorel::getLocalizedFileName("DailySlotsLayer/DailySlots").c_str());
        CCLayerBoard::loadTextureForKey(free ? "DailySlotsLayer/bg_turntable_free" : "DailySlotsLayer/bg_turntable_pay");
        if (!free) CCLayerBoard::loadTextureForKey("DailySlotsLayer/DailySlots-pay");
    }

    // The screen over a plain scene, shown and past its opening.
    DailySlotsLayer* open() {
        scene = runScene();
        DailySlotsLayer* layer = DailySlotsLayer::create();
        if (!layer) return nullptr;
        held = layer;  // kept past its dismissal, so the test can still ask it
        layer->showInNode(scene, true);
        frames(30);
        return layer;
    }

    void tapNode(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    // Steps until the wheel stops (at most 60 s of frames).
    int spinToStop(TurnTableNode* table) {
        int n = 0;
        while (table->getTableState() != TableStateStopped && n < 3600) {
            frames(1);
            ++n;
        }
        return n;
    }

    engine::Scene* scene = nullptr;
    engine::RefPtr<DailySlotsLayer> held;
};

// Where sector i's centre line points once the wheel has turned by `rotation` degrees
// (clockwise from the pointer at the top), in (-180, 180].
float offsetFromPointer(float rotation, int sector) {
    float a = std::fmod(rotation + 24.0f * float(sector), 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

TEST_F(DailyWheelTest, StopsExactlyOnTheTargetInsideTheLandingSectorUnderThePointer) {
    scene = runScene();
    for (long seed : {1L, 7L, 42L, 1234L, 99999L}) {
        SCOPED_TRACE(seed);
        vantorel::seedProcessRandom(seed);
        loadWheelAtlases(true);
        TurnTableNode* table = TurnTableNode::create();
        ASSERT_NE(table, nullptr);
        scene->addChild(table);
        table->spin();
        ASSERT_EQ(table->getTableState(), TableStateAccelerating);
        const int sector = table->getLandingSector()->getSectorIndex();

        // The cruise ends 460-470 degrees before the target; the slow-down covers the rest.
        for (int n = 0; n < 3600 && table->getTableState() != TableStateDecelerating; ++n) frames(1);
        const float d = table->getTargetRotation() - table->getRotation();
        EXPECT_GE(d, 460.0f);
        EXPECT_LE(d, 470.0f);
        EXPECT_FLOAT_EQ(table->getSpeed(), 6.0f);

        spinToStop(table);
        EXPECT_FLOAT_EQ(table->getRotation(), table->getTargetRotation());
        EXPECT_GT(table->getTargetRotation(), 1440.0f - 348.0f - 1);
        EXPECT_LE(table->getTargetRotation(), 1440.0f + 12.0f);
        EXPECT_LE(std::fabs(offsetFromPointer(table->getRotation(), sector)), 12.0f);
        EXPECT_EQ(TurnTable::getInstance()->getSectorCount(), 15);
        table->removeFromParent();
    }
}

TEST_F(DailyWheelTest, SpinningChaseSpeedsUpAndTheStopBlinksEveryLight) {
    loadWheelAtlases(true);
    scene = runScene();
    TableFrameNode* frame = TableFrameNode::create();
    ASSERT_NE(frame, nullptr);
    scene->addChild(frame);
    EXPECT_FLOAT_EQ(frame->getChaseInterval(), 0.3f);
    frames(60);
    EXPECT_FLOAT_EQ(frame->getChaseInterval(), 0.3f) << "the idle chases keep their pace";

    frame->playSpinAnimation();
    EXPECT_TRUE(frame->isSpinning());
    EXPECT_NEAR(frame->getChaseInterval(), 0.27f, 1e-5);
    frames(240);
    EXPECT_LE(frame->getChaseInterval(), 0.04f);
    EXPECT_GT(frame->getChaseInterval(), 0.04f * 0.9f);
    // The rays pulse in opposite phase.
    EXPECT_NE(frame->getRay(0)->getOpacity(), frame->getRay(1)->getOpacity());

    frame->flash(6);
    int hiddenFrames = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        if (!frame->getLight(5)->isVisible()) ++hiddenFrames;
        EXPECT_EQ(frame->getLight(5)->getOpacity(), 255);
    }
    EXPECT_GE(hiddenFrames, 15);  // six times 0.05 s dark is 18 frames
    EXPECT_LE(hiddenFrames, 21);
    EXPECT_TRUE(frame->getLight(5)->isVisible()) << "the blinking ends lit";
}

TEST_F(DailyWheelTest, FreeFaceSpinsOnceAndTheClaimPaysTheSummaryOnceIntoTheSave) {
    allowLeaksInThisTest();  // the winning sector's trail file joins the process-wide particle cache
    vantorel::seedProcessRandom(5);
    ASSERT_TRUE(user()->checkDailyBonus());
    const int coinsBefore = user()->getCoinsCount();
    DailySlotsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isFree());
    frames(120);  // the arrow is in
    EXPECT_TRUE(layer->getArrow()->getArrowIsIn());

    audio.reset();
    tapNode(layer->getSpinButton());
    EXPECT_EQ(effects(), std::vector<std::string>{"button.mp3"});
    EXPECT_EQ(layer->getTurnTable()->getTableState(), TableStateAccelerating);
    EXPECT_FALSE(layer->getSpinButton()->isEnabled());
    tapNode(layer->getSpinButton());  // a second tap does not spin again
    spinToStop(layer->getTurnTable());
    frames(2);
    EXPECT_EQ(effects().back(), "double_reward_good.wav");

    frames(int(DailySlotsLayer::kSummaryDelay * 60) + 30);
    BonusAlert* summary = layer->getBonusAlert();
    ASSERT_TRUE(summary->isDidShow());
    TurnTable* table = TurnTable::getInstance();
    EXPECT_EQ(summary->getAmountLabel(0)->getCurrentNumber(), table->getConsDayBonus());
    EXPECT_EQ(summary->getAmountLabel(1)->getCurrentNumber(), table->getLevelBonus());
    EXPECT_EQ(summary->getAmountLabel(2)->getCurrentNumber(), table->getSumBonus());
    EXPECT_GT(table->getSumBonus(), 0);

    // The back key changes nothing on the summary or the wheel.
    director->getKeypadDispatcher()->dispatchBackClicked();
    frames(10);
    EXPECT_FALSE(summary->isDidDismiss());

    const int total = table->getSumBonus();
    frames(30);
    engine::Node* claim = summary->getClaimButton();
    ASSERT_NE(claim, nullptr);
    tapNode(claim);
    frames(120);
    EXPECT_TRUE(layer->isClaimed());
    EXPECT_EQ(user()->getCoinsCount(), coinsBefore + total);
    EXPECT_FALSE(user()->checkDailyBonus()) << "today's bonus is taken";
    layer->alertDidDismiss(summary);  // a late repeat pays nothing more
    EXPECT_EQ(user()->getCoinsCount(), coinsBefore + total);
    EXPECT_TRUE(layer->isDidDismiss());

    // The claim is in the save.
    GameUser* reloaded = reloadProfile();
    EXPECT_EQ(reloaded->getCoinsCount(), coinsBefore + total);
    expectNoMissingResources();
}

TEST_F(DailyWheelTest, PaidFaceCountsTenTimesAndKeepsItsSpinButtonDisabled) {
    user()->claimTodaysBonus(0, 0);
    ASSERT_FALSE(user()->checkDailyBonus());
    DailySlotsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isFree());
    ASSERT_NE(layer->getBottomBar(), nullptr);
    EXPECT_FALSE(layer->getSpinButton()->isEnabled());
    EXPECT_LT(layer->getBottomBar()->getPositionY(), 0) << "the bar waits below the screen";

    frames(150);  // arrow in (1.6 s), the bar up (0.3 s), the sectors counted (1.5 s)
    frames(120);
    EXPECT_TRUE(layer->getArrow()->getArrowIsIn());
    EXPECT_FLOAT_EQ(layer->getBottomBar()->getPositionY(), 0);
    TurnTable* table = TurnTable::getInstance();
    for (int i = 0; i < 15; ++i) {
        SectorNode* sector = layer->getTurnTable()->getSector(i);
        EXPECT_EQ(sector->getRewordCoins(), 10 * table->getRewordCoinsNumberByIndex(i, false)) << i;
    }
    EXPECT_FALSE(layer->getSpinButton()->isEnabled());
    tapNode(layer->getSpinButton());
    EXPECT_EQ(layer->getTurnTable()->getTableState(), TableStateIdle);

    // Today's spin is used: the bar counts down to midnight and its button waits.
    EXPECT_TRUE(layer->getBottomBar()->isCountingDown());
    EXPECT_FALSE(layer->getBottomBar()->getFreeSpinButton()->isEnabled());
    // The bar's button closes the screen once it is free again; the screen pays nothing.
    const int coins = user()->getCoinsCount();
    layer->onFreeSpinCallback(nullptr);
    frames(60);
    EXPECT_TRUE(layer->isDidDismiss());
    EXPECT_EQ(user()->getCoinsCount(), coins);
    expectNoMissingResources();
}

TEST_F(DailyWheelTest, CountdownFollowsTheServerTimeStatus) {
    EXPECT_EQ(PayTableBottom::formatCountdown(3725), "01:02:05");
    EXPECT_EQ(PayTableBottom::formatCountdown(0), "00:00:00");
    EXPECT_EQ(PayTableBottom::formatCountdown(86399), "23:59:59");

    user()->claimTodaysBonus(0, 0);
    loadWheelAtlases(false);
    scene = runScene();
    PayTableBottom* bar = PayTableBottom::create();
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    frames(1);
    ASSERT_TRUE(bar->isCountingDown());
    const std::string shown = bar->getCountdownLabel()->getString();
    EXPECT_EQ(shown.size(), 8u);
    frames(61);
    EXPECT_NE(bar->getCountdownLabel()->getString(), shown) << "one tick a second";

    vantorel::DateUtil::sharedDateUtil()->setRequestServerTimeStatus(vantorel::RequestServerTimeStatusRequesting);
    EXPECT_FALSE(bar->isCountingDown()) << "no trusted time, no count";
    vantorel::DateUtil::sharedDateUtil()->setRequestServerTimeStatus(vantorel::RequestServerTimeStatusReceived);
    EXPECT_TRUE(bar->isCountingDown());
}

}  // namespace
}  // namespace slots::test
