// The pay table: its pages for the machine's line count, the arrows, title and dots following
// the page layer, the pay rows read from the machine, and the pay-line miniatures.

#include <gtest/gtest.h>

#include <string>

#include "model/rules/Lines.h"
#include "model/rules/Reward.h"
#include "scenes/game/MiniPayLineNode.h"
#include "scenes/game/PayTableAlert.h"
#include "tests/scenes/game/GameScreenTest.h"
#include "ui/label/CCAnimateLabel.h"

namespace slots::test {
namespace {

class PayTableAlertTest : public GameScreenTest {
protected:
    PayTableAlert* show(int machine) {
        chooseMachine(machine);
        loadSceneAtlases(machine);
        runGameScene();
        PayTableAlert* alert = PayTableAlert::create();
        EXPECT_NE(alert, nullptr);
        if (alert) alert->showInNode(gameLayer, true);
        seconds(1);
        return alert;
    }
};

TEST(PayTablePages, OneLinePageForEveryTwentyFiveLines) {
    struct Case {
        int lines, pages;
    };
    for (const Case& c : {Case{1, 4}, Case{25, 4}, Case{26, 5}, Case{50, 5}, Case{51, 6}})
        EXPECT_EQ(PayTableAlert::pageCountFor(c.lines), c.pages) << c.lines << " lines";
    EXPECT_STREQ(PayTableAlert::titleKeyFor(0, 5), "Title.PayTable");
    EXPECT_STREQ(PayTableAlert::titleKeyFor(1, 5), "Title.Symbol");
    EXPECT_STREQ(PayTableAlert::titleKeyFor(3, 5), "Title.PayLine");
    EXPECT_STREQ(PayTableAlert::titleKeyFor(4, 5), "Title.GameRule");
}

TEST_F(PayTableAlertTest, ArrowsTitleAndDotsFollowThePage) {
    engine::RefPtr<PayTableAlert> alert = show(0);
    ASSERT_TRUE(alert);
    const int pages = PayTableAlert::pageCountFor(user()->getLineCount());
    EXPECT_EQ(int(alert->getPages().size()), pages);
    EXPECT_EQ(int(alert->getDots().size()), pages);
    EXPECT_FALSE(alert->getLeftArrow()->isVisible());
    EXPECT_TRUE(alert->getRightArrow()->isVisible());
    for (int page = 1; page < pages; ++page) {
        tapNode(alert->getRightArrow());
        seconds(1);
        EXPECT_EQ(alert->getPageLayer()->getPage(), page);
    }
    alert->onRightCallback(nullptr);  // on the last page
    seconds(1);
    EXPECT_EQ(alert->getPageLayer()->getPage(), pages - 1);  // the last page stays
    EXPECT_TRUE(alert->getLeftArrow()->isVisible());
    EXPECT_FALSE(alert->getRightArrow()->isVisible());
    tapNode(alert->getLeftArrow());
    seconds(1);
    EXPECT_EQ(alert->getPageLayer()->getPage(), pages - 2);
    EXPECT_TRUE(alert->getLeftArrow()->isVisible());
    EXPECT_TRUE(alert->getRightArrow()->isVisible());
    tapNode(alert->getCloseButton());
    seconds(1);
    EXPECT_EQ(alert->getParent(), nullptr);
    expectNoMissingResources();
}

TEST_F(PayTableAlertTest, EachCardShowsThePaysTheMachineHas) {
    engine::RefPtr<PayTableAlert> alert = show(0);
    ASSERT_TRUE(alert);
    Slots* machine = user()->getCurrentSlots();
    engine::Node* payPage = alert->getPages().front();
    int card = 0;
    for (engine::Node* child : payPage->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (!sprite || child->getChildren().empty()) continue;
        const int symbol = 5 + card++;
        int paying = 0;
        for (int type = 1; type <= 5; ++type)
            if (Reward* r = machine->getReward(symbol, type); r && r->getRewardCount() > 0) ++paying;
        // The symbol's picture and one row per paying count.
        EXPECT_EQ(int(child->getChildren().size()), 1 + paying) << "symbol " << symbol;
    }
    EXPECT_EQ(card, 9);
}

TEST_F(PayTableAlertTest, MiniaturesFitEveryRowCountIntoOneHeight) {
    for (int machine : {0, 1}) {
        SCOPED_TRACE(machine);
        chooseMachine(machine);
        CCLayerBoard::loadTextureForKey("GameLayer/Paytable");
        Slots* slots = user()->getCurrentSlots();
        Lines* line = slots->getLineWithIndex(0);
        ASSERT_NE(line, nullptr);
        engine::RefPtr<MiniPayLineNode> mini = MiniPayLineNode::createWithIndex(0);
        ASSERT_TRUE(mini);
        engine::Node* background = mini->getChildren().front();
        int green = 0, cells = 0, rows = 0;
        float scaleY = -1;
        for (engine::Node* child : background->getChildren()) {
            if (dynamic_cast<CCAnimateLabel*>(child)) continue;  // the line's number
            ++cells;
            if (scaleY < 0) scaleY = child->getScaleY();
            EXPECT_FLOAT_EQ(child->getScaleY(), scaleY);  // one squeeze for the whole grid
            if (static_cast<engine::Sprite*>(child)->getFrameName() == "PayTableAlert/icon_green.png") ++green;
        }
        for (int reel = 0; reel < kReelCount; ++reel) rows += slots->getReelSymbolsCount(reel);
        EXPECT_EQ(cells, rows);
        EXPECT_EQ(green, kReelCount);  // one cell of the line per reel
        EXPECT_EQ(MiniPayLineNode::createWithIndex(slots->getLinesCount() + 5), nullptr);
    }
}

}  // namespace
}  // namespace slots::test
