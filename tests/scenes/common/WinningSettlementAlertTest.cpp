// The win settlement alert over the game layer and inside another alert: its pop, its sound,
// the count after the pop, the coin rain's shadow and stop, and a collect that waits for the
// count.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Menu.h"
#include "scenes/common/WinningSettlementAlert.h"
#include "tests/scenes/ScreenTest.h"

namespace slots::test {
namespace {

// Runs the alert through its pop, count and collect by moving time forward in steps and checking
// the state between them. The recording game layer's call counts and the list of played sounds
// show what the alert asked of its surroundings. Collecting goes through a real tap or the back
// key, and both must lead to the dismissal. The tests hold the alert in a RefPtr so that it can
// still be questioned after it has left its parent.
class WinningSettlementAlertTest : public ScreenTest {
protected:
    WinningSettlementAlert* showOverGameLayer(int coins) {
        runGameScene();
        WinningSettlementAlert* alert = WinningSettlementAlert::create();
        // An ASSERT needs a function returning void, so a failed creation is reported here and
        // then passed on as null.
        EXPECT_NE(alert, nullptr);
        if (!alert) return nullptr;
        // The amount and the delegate are in place before the alert is shown, so its opening
        // already has both.
        alert->setWinningCount(coins);
        alert->setAlertDelegate(gameLayer);
        alert->showInNode(gameLayer, true);
        return alert;
    }
    void tapCollect(WinningSettlementAlert* alert) {
        // The collect button is the menu's first child. Its middle is converted to world space
        // because the tap goes by screen position.
        engine::Node* button = alert->getMenu()->getChildren().front();
        tap(button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2}));
        frames(1);
    }
    bool onStage(WinningSettlementAlert* alert) const { return alert->getParent() != nullptr; }
};

TEST_F(WinningSettlementAlertTest, PopsInOverTheRainCountsAndCollects) {
    engine::RefPtr<WinningSettlementAlert> alert = showOverGameLayer(12345);
    ASSERT_TRUE(alert);
    EXPECT_EQ(gameLayer->count("addParticleShadow"), 1);
    EXPECT_EQ(alert->getZOrder(), CCAlertBase::kAlertZOrder + 10);  // above the coin rain
    EXPECT_EQ(alert->getShadowLayer(), nullptr);
    EXPECT_EQ(alert->getTouchPriority(), -148);
    // The whole list is compared, so any further sound during the opening would fail here.
    EXPECT_EQ(effects(), (std::vector<std::string>{"get_reward.mp3"}));  // no opening sound

    // 0.55 s is just short of the 0.6 s pop, so the label must still show its starting 0.
    seconds(0.55f);  // the pop takes 2 x 0.3 s; the count waits for it
    EXPECT_EQ(alert->getCountLabel()->getString(), "0");
    tapCollect(alert);
    EXPECT_TRUE(onStage(alert));  // not before the count has ended

    // About 0.65 s in, just past the pop. With the two waits that follow, the count has to end
    // between about 1.65 s and 2.25 s after showing.
    seconds(0.1f);
    EXPECT_TRUE(alert->getCountLabel()->isCounting());
    seconds(1.0f);
    EXPECT_FALSE(alert->isCountFinished());
    seconds(0.6f);
    EXPECT_TRUE(alert->isCountFinished());
    EXPECT_EQ(alert->getCountLabel()->getString(), "12,345");
    frames(2);  // the button takes touches again once the opening ended
    tapCollect(alert);
    // One call after two taps: the early tap did not collect.
    EXPECT_EQ(gameLayer->count("removeCoinsRain"), 1);
    EXPECT_EQ(effects().back(), "button.mp3");
    seconds(0.5f);
    EXPECT_FALSE(onStage(alert));
    EXPECT_EQ(gameLayer->count("alertDidDismiss"), 1);
    const std::vector<std::string> played = effects();
    // The full history is searched, because the last sound alone would not reveal a dismissal
    // sound played before it.
    EXPECT_EQ(std::count(played.begin(), played.end(), "alert_dismis.mp3"), 0);
    expectNoMissingResources();
}

TEST_F(WinningSettlementAlertTest, TheRowIsCentredForTheAmountWon) {
    engine::RefPtr<WinningSettlementAlert> alert = showOverGameLayer(987654);
    // Long enough for both the pop and the count, so the final amount is what gets measured.
    seconds(2.5f);
    for (const char* frame : {"WinningSettlementAlert/str_title-en.png", "WinningSettlementAlert/str_info-en.png",
                              "WinningSettlementAlert/str_collect-en.png", "WinningSettlementAlert/icon_gold.png",
                              "WinningSettlementAlert/btn_nor.png"})
        EXPECT_TRUE(renderer.isShown(frame)) << frame;
    // Icon and number together, centred on the frame.
    const engine::Rect icon = renderer.quadsNamed("WinningSettlementAlert/icon_gold.png").front().bounds();
    // The amount 987654 ends in 4 and has no other 4, so this picture is the rightmost digit.
    // Another amount needs another picture here.
    const engine::Rect last = renderer.quadsNamed("WinningSettlementAlert/NumMoney/4.png").back().bounds();
    const float middle = director->getWinSize().width / 2;
    // The middle of the row lies halfway between the icon's left edge and the last digit's right
    // edge.
    EXPECT_NEAR((icon.getMinX() + last.getMaxX()) / 2, middle, 4.0f);
    expectNoMissingResources();
}

TEST_F(WinningSettlementAlertTest, NothingWonCanStillBeCollected) {
    engine::RefPtr<WinningSettlementAlert> alert = showOverGameLayer(0);
    seconds(0.7f);
    // With nothing to count, the count is over right after the pop, where 12345 needs at least a
    // second more.
    EXPECT_TRUE(alert->isCountFinished());
    alert->keyBackClicked();  // the back key collects too
    seconds(0.5f);
    EXPECT_FALSE(onStage(alert));
    EXPECT_EQ(gameLayer->count("removeCoinsRain"), 1);
}

TEST_F(WinningSettlementAlertTest, InsideAnotherAlertLeavesTheRainAlone) {
    runGameScene();
    engine::RefPtr<CCAlertBase> host = CCAlertBase::createWithBackgroundNode(engine::NodeRGBA::create());
    host->showInNode(gameLayer, false);
    engine::RefPtr<WinningSettlementAlert> alert = WinningSettlementAlert::create();
    alert->setWinningCount(40);
    struct : CCAlertBaseDelegate {
        int dismissed = 0;
        void alertDidDismiss(CCAlertBase*) override { ++dismissed; }
    } hostDelegate;  // the double-up, say
    // The dismissal is reported to this delegate and not to the game layer, though the host alert
    // itself sits on that layer.
    alert->setAlertDelegate(&hostDelegate);
    alert->showInNode(host, true);
    seconds(2.5f);
    alert->keyBackClicked();
    seconds(0.5f);
    EXPECT_FALSE(onStage(alert));
    EXPECT_EQ(hostDelegate.dismissed, 1);
    // Checked after the dismissal, so the two zeros cover the opening as well as the collect.
    EXPECT_EQ(gameLayer->count("addParticleShadow"), 0);
    EXPECT_EQ(gameLayer->count("removeCoinsRain"), 0);
}

}  // namespace
}  // namespace slots::test
