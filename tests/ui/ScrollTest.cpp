/*
 * Checks the scroll layer, the page layer and the table layer by dragging a simulated finger or
 * setting offsets and then comparing positions after a counted number of frames. Layers sit at the
 * window's origin unless a test moves them, so touch points and layer points are the same. Offsets
 * run from 0 at the start of the content down to view size minus content size at its end, which
 * makes them negative while scrolled. Delegates that log their calls show what was reported and in
 * which order. A frame is a sixtieth of a second, so 48 frames are 0.8 s; several tests stop one
 * frame early to pin down when a movement ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/Layer.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/scroll/VnScrollLayer.h"
#include "ui/scroll/VnScrollPageLayer.h"
#include "ui/scroll/VnTableLayer.h"

namespace {

using engine::Point;
using engine::Size;
using slots::test::UiTest;
using namespace vantorel;

// Counts the delegate calls. lastDecelerate keeps the flag of the latest drag end, telling whether
// the content was to glide on after the lift.
struct ScrollLog : VnScrollLayerDelegate {
    int scrolls = 0, begins = 0, ends = 0;
    bool lastDecelerate = false;
    void scrollLayerDidScroll(VnScrollLayer*) override { ++scrolls; }
    void scrollLayerWillBeginDragging(VnScrollLayer*) override { ++begins; }
    void scrollLayerDidEndDragging(VnScrollLayer*, bool decelerate) override {
        ++ends;
        lastDecelerate = decelerate;
    }
};

// Supplies the scene and one log shared by the layers a test makes through scrollLayer. The counts
// are not reset between layers, so a test with several layers or steps has to compare differences.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = runScene();
    }
    // A layer at the window's origin, so layer points are window points.
    VnScrollLayer* scrollLayer(const Size& view, const Size& content) {
        VnScrollLayer* layer = VnScrollLayer::create(view, content);
        layer->setPosition(0, 0);
        layer->setDelegate(&log);
        scene->addChild(layer);
        return layer;
    }
    engine::Scene* scene = nullptr;
    ScrollLog log;
};

// --- scroll layer ------------------------------------------------------------------------------

TEST_F(ScrollTest, ContentNarrowerThanTheViewDoesNotDragAndSettlesBackAtZero) {
    VnScrollLayer* layer = scrollLayer({300, 200}, {200, 200});
    drag({150, 100}, {10, 0}, 5);
    EXPECT_EQ(layer->getContentOffset().x, 0);

    // A set offset is not clamped: the content is placed out of range first and then glides back
    // over 48 frames. After 47 it must still be short of 0.
    layer->setContentOffset({-50, 0}, false);
    EXPECT_TRUE(layer->isRelocating(Axis::X));
    frames(47);
    EXPECT_LT(layer->getContentOffset().x, 0);
    frames(1);  // 0.8 s
    EXPECT_EQ(layer->getContentOffset().x, 0);
    EXPECT_FALSE(layer->isRelocating(Axis::X));
}

TEST_F(ScrollTest, ASoftBounceFollowsAQuarterOfTheFingerAndStopsAtAQuarterView) {
    VnScrollLayer* layer = scrollLayer({300, 200}, {600, 200});
    down({100, 100});
    frames(1);
    move({140, 100});  // 40 points past the start
    // Past the start the content follows at a quarter: 40 points of finger give 10 of offset.
    EXPECT_FLOAT_EQ(layer->getContentOffset().x, 10);
    float previous = 10;
    // The finger goes on to x 1700 in steps of 40. Each step may add at most 10 points, and the
    // total nears 300 / 4 = 75 without passing it; the small allowance covers float rounding.
    for (int i = 2; i <= 40; ++i) {
        frames(1);
        move({100 + 40.0f * float(i), 100});
        const float x = layer->getContentOffset().x;
        EXPECT_LE(x - previous, 10.0f + 1e-4f);
        previous = x;
    }
    EXPECT_LE(previous, 75.0f);  // a quarter of the view's width
    EXPECT_GT(previous, 70.0f);
    up({1700, 100});
}

TEST_F(ScrollTest, WithoutBouncesTheContentStopsAtItsEnds) {
    VnScrollLayer* layer = scrollLayer({300, 200}, {600, 200});
    layer->setBounces(VnScrollLayerBouncesNone);
    drag({100, 100}, {40, 0}, 3);
    EXPECT_EQ(layer->getContentOffset().x, 0);
    // The finger travels 500 points, but the offset stops at 300 - 600 = -300, where the content's
    // end meets the view's edge.
    drag({200, 100}, {-100, 0}, 5);
    EXPECT_EQ(layer->getContentOffset().x, -300);
}

TEST_F(ScrollTest, AFlickDecaysByFivePercentAFrameAndStopsUnderOnePointASecond) {
    VnScrollLayer* layer = scrollLayer({300, 200}, {100000, 200});
    // Starts in the middle of very wide content so that neither end can brake or bounce the flick.
    layer->setContentOffset({-50000, 0}, false);
    const float step = -1000.0f / 60;  // points per frame: 1000 points per second
    drag({200, 100}, {step, 0}, 4);
    EXPECT_EQ(log.ends, 1);
    EXPECT_TRUE(log.lastDecelerate);
    EXPECT_NEAR(layer->getVelocity().x, -1000, 1);
    frames(1);
    EXPECT_NEAR(layer->getVelocity().x, -950, 1);
    frames(1);
    EXPECT_NEAR(layer->getVelocity().x, -902.5, 1);
    // Two frames have already run above. The limit of 1000 in the loop keeps a flick that does not
    // stop from hanging the test.
    int steps = 2;
    while (layer->isDecelerating() && steps < 1000) {
        frames(1);
        ++steps;
    }
    // 1000 x 0.95^n falls to 1 after 135 frames; the step that finds it there ends.
    EXPECT_EQ(steps, 136);
    EXPECT_LE(std::abs(layer->getVelocity().x), 1);
}

struct RateCase {
    VnScrollLayerDecelerationRate rate;
    float factor;
};

// Each rate is a factor applied to the speed once per frame. The speed is read after the lift and
// compared with itself one frame later, so the check does not depend on how the release speed was
// measured.
TEST_F(ScrollTest, DecelerationRatesSlowFlicksPerFrame) {
    const RateCase cases[] = {{VnScrollLayerDecelerationRateFast, 0.9f},
                              {VnScrollLayerDecelerationRateFaster, 0.8f},
                              {VnScrollLayerDecelerationRateFastest, 0.65f}};
    for (const RateCase& c : cases) {
        VnScrollLayer* layer = scrollLayer({300, 200}, {100000, 200});
        layer->setDecelerationRate(c.rate);
        layer->setContentOffset({-50000, 0}, false);
        drag({200, 100}, {-10, 0}, 3);
        const float v = layer->getVelocity().x;
        frames(1);
        EXPECT_NEAR(layer->getVelocity().x, v * c.factor, 0.01) << c.factor;
        layer->removeFromParentAndCleanup(true);
    }
}

TEST_F(ScrollTest, AFlickPastTheEndBrakesAndBouncesBack) {
    VnScrollLayer* layer = scrollLayer({300, 200}, {600, 200});
    // The end is at -300, so only 20 points are left and the drag of 60 runs past it. Two seconds
    // are then enough for braking and bouncing back exactly onto the end.
    layer->setContentOffset({-280, 0}, false);
    drag({200, 100}, {-20, 0}, 3);  // towards the end, fast
    frames(120);
    EXPECT_FALSE(layer->isDecelerating());
    EXPECT_FLOAT_EQ(layer->getContentOffset().x, -300);
}

TEST_F(ScrollTest, ATouchEndedDuringARelocationLetsTheAxisRelocateAgain) {
    VnScrollLayer* layer = scrollLayer({300, 200}, {600, 200});
    drag({100, 100}, {40, 0}, 4);  // past the start
    frames(10);                    // bouncing back
    EXPECT_GT(layer->getContentOffset().x, 0);
    // Ten frames are well short of the 48 a relocation takes, so this touch interrupts it. If the
    // axis still counted as relocating after the lift, the content could stay out of range.
    drag({100, 100}, {4, 0}, 2);   // caught again during the bounce and let go
    frames(120);
    EXPECT_FLOAT_EQ(layer->getContentOffset().x, 0);
}

TEST_F(ScrollTest, AnOffsetSetWithoutAnimationReportsEveryFrameOfItsRelocation) {
    VnScrollLayer* layer = scrollLayer({300, 200}, {600, 200});
    layer->setContentOffset({50, 0}, false);  // out of range: relocates over 0.8 s
    // Taken after the offset is set, so a call made by the setter itself is not counted. The 48
    // frames of the relocation must then bring at least 48 calls.
    const int before = log.scrolls;
    frames(48);
    EXPECT_GE(log.scrolls - before, 48);
    EXPECT_EQ(layer->getContentOffset().x, 0);
}

TEST_F(ScrollTest, AnAnimatedOffsetMovesAtFourHundredPointsASecond) {
    VnScrollLayer* layer = scrollLayer({300, 200}, {600, 200});
    // 200 points at 400 a second take 0.5 s, or 30 frames. One frame earlier the content must
    // still be on its way.
    layer->setContentOffset({-200, 0}, true);  // 0.5 s
    frames(29);
    EXPECT_GT(layer->getContentOffset().x, -200);
    frames(1);
    EXPECT_FLOAT_EQ(layer->getContentOffset().x, -200);
}

TEST_F(ScrollTest, ClippingDrawsOnlyTheViewAndNothingOutsideTheParentClip) {
    VnScrollLayer* layer = scrollLayer({300, 200}, {600, 400});
    layer->setPosition(50, 60);
    layer->setClipToBounds(true);
    layer->addChild(engine::LayerColor::create({255, 0, 0, 255}, 600, 400));
    frames(1);
    ASSERT_EQ(renderer.quads().size(), 1u);
    // The last record is a clip and not the quad, so the layer changes the clip once more after
    // its content is drawn.
    EXPECT_EQ(renderer.records().back().kind, engine::DrawRecord::Kind::Clip);
    bool clipped = false;
    for (const auto& r : renderer.records())
        if (r.kind == engine::DrawRecord::Kind::Quad) clipped = r.clip && *r.clip == engine::Rect(50, 60, 300, 200);
    EXPECT_TRUE(clipped);

    // Inside a clip it does not meet, nothing is drawn at all.
    engine::RefPtr<VnScrollLayer> keep(layer);
    layer->removeFromParentAndCleanup(false);
    // This clip begins at (500, 900), while the layer covers (50, 60) to (350, 260), so the two
    // share no point.
    engine::ClippingRectNode* far = engine::ClippingRectNode::create({500, 900, 100, 100});
    far->addChild(layer);
    scene->addChild(far);
    frames(1);
    EXPECT_TRUE(renderer.quads().empty());
}

TEST_F(ScrollTest, WithClippingATouchOutsideTheViewIsNotTaken) {
    VnScrollLayer* layer = scrollLayer({300, 200}, {600, 200});
    layer->setClipToBounds(true);
    // x 350 lies outside the 300-wide view but still over the 600-wide content. The touch is
    // judged by the view, so no drag begins.
    drag({350, 100}, {-20, 0}, 3);
    EXPECT_EQ(layer->getContentOffset().x, 0);
    EXPECT_EQ(log.begins, 0);
}

// --- page layer --------------------------------------------------------------------------------

struct PageLog : VnScrollPageLayerDelegate {
    std::vector<std::string> calls;
    void scrollPageLayerWillScrollToPage(VnScrollPageLayer*, int page) override {
        calls.push_back("will " + std::to_string(page));
    }
    void scrollPageLayerDidScrollToPage(VnScrollPageLayer*, int page) override {
        calls.push_back("did " + std::to_string(page));
    }
};

// Reuses the scene from ScrollTest but logs page calls separately. Pages are as large as the view,
// so page n rests at x = -300 x n.
class PageTest : public ScrollTest {
protected:
    VnScrollPageLayer* pages(int count) {
        VnScrollPageLayer* layer = VnScrollPageLayer::create({300, 200}, {300, 200}, count);
        layer->setPosition(0, 0);
        layer->setDelegate(&pageLog);
        scene->addChild(layer);
        return layer;
    }
    PageLog pageLog;
};

struct FlickCase {
    float speed;  // points per second at the release, leftwards
    int page;
};

TEST_F(PageTest, AFastEnoughFlickTurnsAPageWhateverTheDistance) {
    // The limit lies between 348 and 352 points per second. At 352 the finger covers about 5.9
    // points a frame, under 18 in all, far less than half a page, so speed alone turns the page.
    const FlickCase cases[] = {{352, 1}, {348, 0}, {0, 0}};
    for (const FlickCase& c : cases) {
        VnScrollPageLayer* layer = pages(4);
        const float step = -c.speed / 60;  // the finger's last move took one frame
        drag({200, 100}, {step, 0}, 3);
        // The target page is known right at the lift; the container needs another 42 frames, or
        // 0.7 s, to get there.
        EXPECT_EQ(layer->getPage(), c.page) << c.speed;
        frames(42);
        EXPECT_FLOAT_EQ(layer->getContainer()->getPositionX(), layer->positionForPage(c.page).x);
        layer->removeFromParentAndCleanup(true);
    }
}

TEST_F(PageTest, ADragPastHalfAPageSnapsToTheNextOne) {
    VnScrollPageLayer* layer = pages(4);
    down({250, 100});
    // 20 moves of 8 points make 160, just over half of the 300-point page. The rest afterwards
    // takes the speed out of the release, so the distance alone decides.
    for (int i = 1; i <= 20; ++i) {
        frames(1);
        move({250 - 8.0f * float(i), 100});
    }
    frames(10);  // the finger rests before it lifts
    up({90, 100});
    EXPECT_EQ(layer->getPage(), 1);
}

TEST_F(PageTest, ScrollingPastTheLastPageStopsOnIt) {
    VnScrollPageLayer* layer = pages(4);
    // Page 5 is clamped to 3, the last of four, and both delegate calls carry the clamped number.
    // getPage changes at once, while the did call waits for the end of the movement.
    layer->scrollToPage(5, true);
    EXPECT_EQ(layer->getPage(), 3);
    frames(41);
    EXPECT_EQ(pageLog.calls, std::vector<std::string>{"will 3"});
    frames(1);  // 0.7 s
    EXPECT_EQ(pageLog.calls, (std::vector<std::string>{"will 3", "did 3"}));
    EXPECT_FLOAT_EQ(layer->getContainer()->getPositionX(), -900);
}

struct PagePositionCase {
    int pages;
    float x;
    int page;
};

TEST_F(PageTest, PositionsAndPagesCorrespond) {
    // Positions round to the nearest page: -149 is still page 0 and -151 is page 1, since the
    // border is at -150. Values beyond either end give the first or last page, and zero pages give
    // 0.
    const PagePositionCase cases[] = {
        {4, 0, 0}, {4, 100, 0}, {4, -149, 0}, {4, -151, 1}, {4, -300, 1},
        {4, -751, 3}, {4, -2000, 3}, {0, -500, 0}, {1, -300, 0},
    };
    for (const PagePositionCase& c : cases) {
        VnScrollPageLayer* layer = pages(c.pages);
        EXPECT_EQ(layer->pageForPosition({c.x, 0}), c.page) << c.pages << " pages at " << c.x;
        layer->removeFromParentAndCleanup(true);
    }
    VnScrollPageLayer* none = pages(0);
    EXPECT_EQ(none->positionForPage(3), Point(0, 0));  // clamped into [0, n - 1] with n = 0
    // A negative count is stored as 0, and the current page stays at 0.
    none->setNumberOfPage(-2);
    EXPECT_EQ(none->getNumberOfPage(), 0);
    EXPECT_EQ(none->getPage(), 0);
}

TEST_F(PageTest, DraggingPastTheFirstPageMeetsResistance) {
    VnScrollPageLayer* layer = pages(3);
    down({100, 100});
    frames(1);
    move({140, 100});
    // 40 points of finger past the first page: at most the bounce rate (one half) follows.
    EXPECT_FLOAT_EQ(layer->getContainer()->getPositionX(), 20);
    for (int i = 2; i <= 30; ++i) {
        frames(1);
        move({100 + 40.0f * float(i), 100});
    }
    // However far the finger goes, the container stays within half the view's width, 150 points,
    // plus one step of 20.
    EXPECT_LE(layer->getContainer()->getPositionX(), 0.5f * 300 + 20);
    up({1300, 100});
    frames(42);
    EXPECT_FLOAT_EQ(layer->getContainer()->getPositionX(), 0);
}

// --- table layer -------------------------------------------------------------------------------

class Rows : public VnTableLayerDataSource, public VnTableLayerDelegate {
public:
    int count = 5;
    int made = 0;
    int heightQuestions = 0;
    // With this default the table uses its own common row height, 44 in these tests. Another value
    // replaces it, and must be set before table(), which already lays out the rows.
    float ownHeight = kVnTableLayerSameRowHeight;
    std::vector<int> selected;

    int tableLayerNumberOfRows(VnTableLayer*) override { return count; }
    VnTableLayerCell* tableLayerCellForRow(VnTableLayer* table, int row) override {
        // Asks for a used cell first, so made counts new cells only and shows how well reuse
        // works.
        VnTableLayerCell* cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = VnTableLayerCell::create("row");
            // Made 10 x 10 on purpose small: the table stretches it to the cell's size, which a
            // test checks.
            cell->setSelectedBGNode(engine::LayerColor::create({255, 255, 255, 255}, 10, 10));
            ++made;
        }
        // Set on every request, since a reused cell still carries the tag of its former row.
        cell->setTag(row);
        return cell;
    }
    float tableLayerHeightForRow(VnTableLayer*, int) override {
        ++heightQuestions;
        return ownHeight;
    }
    void tableLayerDidSelectedRow(VnTableLayer*, int row) override { selected.push_back(row); }
};

// Rows serves as both data source and delegate. Creating the table asks it for cells straight
// away, so count and ownHeight have to be set before table() is called.
class TableTest : public ScrollTest {
protected:
    VnTableLayer* table() {
        VnTableLayer* t = VnTableLayer::create({200, 100}, &rows);
        t->setTableDelegate(&rows);
        t->setPosition(0, 0);
        scene->addChild(t);
        return t;
    }
    Rows rows;
};

TEST_F(TableTest, AFiveRowTableShowsTheFirstThreeRows) {
    VnTableLayer* t = table();
    // Five rows of 44 make 220. With y pointing up, row 0 lies at 220 - 44 = 176, and the offset
    // 100 - 220 = -120 shows the content from 120 to 220. Row 2, from 88 to 132, is partly in
    // view.
    EXPECT_EQ(t->getContentSize().height, 220);
    EXPECT_EQ(t->visibleRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(t->cellForRow(0)->getPosition(), Point(0, 176));
    EXPECT_EQ(t->cellForRow(0)->getContentSize(), Size(200, 44));
    EXPECT_EQ(t->cellForRow(0)->getSelectedBGNode()->getContentSize(), Size(200, 44));
    EXPECT_EQ(t->getContentOffset().y, -120);  // the top of the content shows
}

TEST_F(TableTest, ACellLeavingTheViewIsReusedByTheNextRowComingIn) {
    VnTableLayer* t = table();
    EXPECT_EQ(rows.made, 3);
    // The view now covers 76 to 176 of the content. Row 3 still needs a new cell, the fourth, and
    // row 0's cell is left waiting for reuse.
    t->setContentOffset({0, -120 + 44}, false);  // row 0 leaves, row 3 comes in
    EXPECT_EQ(t->visibleRows(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rows.made, 4);
    EXPECT_EQ(t->reusableCellCount("row"), 1u);
    t->setContentOffset({0, -120 + 88}, false);  // row 4 takes the cell row 0 left
    EXPECT_EQ(t->visibleRows(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(rows.made, 4);
    EXPECT_EQ(t->cellForRow(4)->getTag(), 4);
    EXPECT_EQ(t->cellForRow(4)->getPosition(), Point(0, 0));
}

TEST_F(TableTest, DraggingShowsTheRowsTheViewReaches) {
    VnTableLayer* t = table();
    drag({100, 50}, {0, 4}, 30);  // 120 points up, a few points a frame: to the last row
    frames(120);
    EXPECT_EQ(t->visibleRows(), (std::vector<int>{2, 3, 4}));
    for (int row : t->visibleRows()) EXPECT_EQ(t->cellForRow(row)->getTag(), row);
}

TEST_F(TableTest, RowsOfTheirOwnHeightsAreStackedFromTheTop) {
    rows.ownHeight = 60;
    VnTableLayer* t = table();
    // 5 x 60 = 300, so the view shows 200 to 300. Row 1 spans 180 to 240 and is the last one
    // reached.
    EXPECT_EQ(t->getContentSize().height, 300);
    EXPECT_EQ(t->visibleRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(t->cellForRow(1)->getPosition(), Point(0, 180));
}

TEST_F(TableTest, AnEmptyTableAsksNoRowHeight) {
    rows.count = 0;
    VnTableLayer* t = table();
    EXPECT_EQ(rows.heightQuestions, 0);
    EXPECT_TRUE(t->visibleRows().empty());
    EXPECT_EQ(t->getContentSize().height, 101);  // a little taller than the view
}

TEST_F(TableTest, TappingARowSelectsItAndMovingCancelsThePress) {
    VnTableLayer* t = table();
    // With the offset at -120, window y 80 is content y 200, inside row 0 (176 to 220). Likewise y
    // 30 below is content y 150, inside row 1.
    down({100, 80});  // row 0
    EXPECT_TRUE(t->cellForRow(0)->getIsSelected());
    up({100, 80});
    EXPECT_EQ(rows.selected, std::vector<int>{0});
    EXPECT_FALSE(t->cellForRow(0)->getIsSelected());

    down({100, 30});  // row 1
    frames(1);
    // A single point of movement is enough to drop the press, and the lift then selects nothing.
    move({100, 31});
    EXPECT_FALSE(t->cellForRow(1)->getIsSelected());
    up({100, 31});
    EXPECT_EQ(rows.selected, std::vector<int>{0});
}

TEST_F(TableTest, ARowIsPressedOnlyWhenTheTableTakesTheTouch) {
    VnTableLayer* t = table();
    // Row 2 reaches below the view's bottom edge; a touch there misses the clipped table.
    ASSERT_LT(t->cellForRow(2)->getPositionY() + t->getContentOffset().y, 0);
    // This is content y 110, which belongs to row 2, so testing the rows alone would press it.
    down({100, -10});
    EXPECT_FALSE(t->cellForRow(2)->getIsSelected());
    up({100, -10});
    EXPECT_TRUE(rows.selected.empty());
}

TEST_F(TableTest, ChangingTheRowHeightReloads) {
    VnTableLayer* t = table();
    // A height below 1 is raised to 1. The five rows then need just 5 points, so the content takes
    // its minimum of view height plus 1, and all rows are in view.
    t->setRowHeight(0);  // becomes 1
    EXPECT_EQ(t->getRowHeight(), 1);
    EXPECT_EQ(t->getContentSize().height, 101);
    EXPECT_EQ(t->visibleRows().size(), 5u);
}

}  // namespace
