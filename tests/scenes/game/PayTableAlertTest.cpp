// The pay table: its pages for the machine's line count, the arrows, title and dots following
// the page layer, the pay rows read from the machine, and the pay-line miniatures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/rules/Lines.h"
#include "model/rules/Reward.h"
#include "scenes/game/MiniPayLineNode.h"
#include "scenes/game/PayTableAlert.h"
#include "tests/scenes/game/GameScreenTest.h"
#include "ui/label/CCAnimateLabel.h"
#include "ui/label/VnLabelBMFont.h"
#include "ui/menu/CCGridNode.h"

namespace slots::test {
namespace {

// Checks the pay table against the live machine data rather than fixed pictures. The fixture's
// show() brings up a scene for a machine and opens the alert over it; the layout tests then walk
// the page's children and tell them apart by type, frame name or anchor. The page arithmetic and
// the miniatures need no open alert, so they are tested without show().
class PayTableAlertTest : public GameScreenTest {
protected:
    // The machine and its atlases come before the scene and the alert. The null check is an EXPECT
    // because ASSERT macros need a function returning void; callers therefore assert on the
    // result, which may be null, and keep it in a RefPtr. The final second lets the alert settle
    // before anything is tapped or measured.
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
    // The expected counts are three fixed pages plus one per started group of 25 lines: 25 lines
    // give 3 + 1 = 4, 26 give 3 + 2 = 5, 51 give 3 + 3 = 6.
    for (const Case& c : {Case{1, 4}, Case{25, 4}, Case{26, 5}, Case{50, 5}, Case{51, 6}})
        EXPECT_EQ(PayTableAlert::pageCountFor(c.lines), c.pages) << c.lines << " lines";
    // With five pages, the first two and the last have titles of their own; the index of the rule
    // page depends on the page count, so both numbers are passed.
    EXPECT_STREQ(PayTableAlert::titleKeyFor(0, 5), "Title.PayTable");
    EXPECT_STREQ(PayTableAlert::titleKeyFor(1, 5), "Title.Symbol");
    EXPECT_STREQ(PayTableAlert::titleKeyFor(3, 5), "Title.PayLine");
    EXPECT_STREQ(PayTableAlert::titleKeyFor(4, 5), "Title.GameRule");
}

TEST_F(PayTableAlertTest, ArrowsTitleAndDotsFollowThePage) {
    // The RefPtr keeps the alert alive after the close button detaches it, so its parent can still
    // be read at the end.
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
    // Called directly because the right arrow is hidden on the last page, as checked below; the
    // page must not run past the end.
    alert->onRightCallback(nullptr);  // on the last page
    seconds(1);
    EXPECT_EQ(alert->getPageLayer()->getPage(), pages - 1);  // the last page stays
    EXPECT_TRUE(alert->getLeftArrow()->isVisible());
    EXPECT_FALSE(alert->getRightArrow()->isVisible());
    tapNode(alert->getLeftArrow());
    seconds(1);
    // At least four pages exist, so the last but one always has neighbours on both sides and shows
    // both arrows.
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
        // Cards carry no symbol id, so child order stands for it: the first card is symbol 5, the
        // ninth symbol 13. Reordering the cards breaks this match.
        const int symbol = 5 + card++;
        int paying = 0;
        // A missing reward and one with a zero count both mean no row.
        for (int type = 1; type <= 5; ++type)
            if (Reward* r = machine->getReward(symbol, type); r && r->getRewardCount() > 0) ++paying;
        // The symbol's picture and one row per paying count.
        EXPECT_EQ(int(child->getChildren().size()), 1 + paying) << "symbol " << symbol;
    }
    EXPECT_EQ(card, 9);
}

// The note and the cards stay on the page (it clips), the note off the cards; every pay row sits
// inside its card's rim, one under the other, its count and its pay apart as two columns; on
// the symbols page the scatter counts stand apart from their awards and every picture keeps to
// its column.
TEST_F(PayTableAlertTest, TheNoteAndThePayRowsKeepClearOfEachOther) {
    for (int machine : {0, 1}) {
        SCOPED_TRACE(machine);
        engine::RefPtr<PayTableAlert> alert = show(machine);
        ASSERT_TRUE(alert);
        engine::Node* payPage = alert->getPages().front();
        ASSERT_NE(alert->getPayNote(), nullptr);
        const engine::Rect note = frameBox(alert->getPayNote());
        EXPECT_TRUE(within(note, frameBox(payPage)));
        int cards = 0;
        for (engine::Node* child : payPage->getChildren()) {
            auto* card = dynamic_cast<engine::Sprite*>(child);
            if (!card || card->getFrameName() != "PayTableAlert/bg_paytable.png") continue;
            ++cards;
            const engine::Rect cardBox = frameBox(card);
            EXPECT_TRUE(within(cardBox, frameBox(payPage))) << "card " << cards;  // the page clips
            EXPECT_FALSE(overlap(note, cardBox)) << "card " << cards;
            // The gold rim: a twentieth of the card's height.
            const float rim = cardBox.size.height / 20;
            // The rim comes off all four sides: a card 200 high has a rim of 10, so the inner box
            // is 20 smaller each way.
            const engine::Rect inner(cardBox.getMinX() + rim, cardBox.getMinY() + rim, cardBox.size.width - 2 * rim,
                                     cardBox.size.height - 2 * rim);
            // Y grows upwards, so rows are followed from the card's top down. If one row's lowest
            // edge is at 150, the next may reach 151 at most, one unit being allowed for rounding.
            float lastBottom = cardBox.getMaxY();
            for (engine::Node* row : card->getChildren()) {
                if (!dynamic_cast<CCGridNode*>(row)) continue;
                // An assert, since both children are indexed next: the count first, then the pay.
                ASSERT_EQ(row->getChildren().size(), 2u);
                const engine::Rect count = frameBox(row->getChildren()[0]), pay = frameBox(row->getChildren()[1]);
                EXPECT_TRUE(within(count, inner)) << "card " << cards;
                EXPECT_TRUE(within(pay, inner)) << "card " << cards;
                EXPECT_GE(pay.getMinX() - count.getMaxX(), count.size.height / 3) << "card " << cards;
                EXPECT_LE(std::max(count.getMaxY(), pay.getMaxY()), lastBottom + 1) << "card " << cards;
                lastBottom = std::min(count.getMinY(), pay.getMinY());
            }
        }
        EXPECT_EQ(cards, 9);

        // The symbols page: each scatter count apart from its award, each picture in its column.
        engine::Node* symbolPage = alert->getPages()[1];
        const engine::Rect page = frameBox(symbolPage);
        std::vector<engine::Rect> counts, awards, pictures;
        for (engine::Node* child : symbolPage->getChildren()) {
            if (dynamic_cast<CCAnimateLabel*>(child)) counts.push_back(frameBox(child));
            // A left anchor of exactly 0 is what marks an award among the page's other bitmap
            // labels.
            if (dynamic_cast<vantorel::VnLabelBMFont*>(child) && child->getAnchorPoint().x == 0) awards.push_back(frameBox(child));
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getFrameName().rfind("hero/Symbol_", 0) == 0)
                pictures.push_back(frameBox(child));
        }
        // Counts and awards are paired by their order among the children, so unequal lists must
        // stop the test before indexing.
        ASSERT_EQ(counts.size(), awards.size());
        // Two empty lists would pass the size check and skip the loop.
        EXPECT_FALSE(counts.empty());
        for (std::size_t i = 0; i < counts.size(); ++i)
            EXPECT_GE(awards[i].getMinX() - counts[i].getMaxX(), counts[i].size.height / 3) << "scatter row " << i;
        ASSERT_EQ(pictures.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            // Thirds of the page: at a width of 900 the columns start 0, 300 and 600 from its left
            // edge, and the pictures must come in that order.
            const float left = page.getMinX() + float(i) * page.size.width / 3;
            EXPECT_GE(pictures[i].getMinX(), left) << "special symbol " << i;
            EXPECT_LE(pictures[i].getMaxX(), left + page.size.width / 3) << "special symbol " << i;
        }
        // Takes this machine's alert down before the next pass opens another.
        alert->removeFromParent();
    }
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
        // Negative means no cell seen yet; the first cell then sets the scale the others must
        // match.
        float scaleY = -1;
        for (engine::Node* child : background->getChildren()) {
            if (dynamic_cast<CCAnimateLabel*>(child)) continue;  // the line's number
            ++cells;
            if (scaleY < 0) scaleY = child->getScaleY();
            EXPECT_FLOAT_EQ(child->getScaleY(), scaleY);  // one squeeze for the whole grid
            if (static_cast<engine::Sprite*>(child)->getFrameName() == "PayTableAlert/icon_green.png") ++green;
        }
        // Reels may differ in height, so the rows are summed per reel instead of multiplying one
        // height by the reel count.
        for (int reel = 0; reel < kReelCount; ++reel) rows += slots->getReelSymbolsCount(reel);
        EXPECT_EQ(cells, rows);
        EXPECT_EQ(green, kReelCount);  // one cell of the line per reel
        // An index past the machine's last line yields null, not an empty miniature.
        EXPECT_EQ(MiniPayLineNode::createWithIndex(slots->getLinesCount() + 5), nullptr);
    }
}

}  // namespace
}  // namespace slots::test
