// Designed results made whole for shipping: tall wilds cut by the listed cells are made plain
// outside the window, never inside it, and the shape check agrees with what the game needs.

#include <gtest/gtest.h>

#include "config/ConfigUtil.h"
#include "tests/tools/ToolsTestEnv.h"
#include "tools/DesignedResults.h"

namespace {

using slots::test::ModelTestEnv;
using namespace slots::tools;

engine::Array* reelsOf(const std::vector<std::vector<int>>& columns) {
    auto* reels = engine::Array::create();
    for (const auto& column : columns) {
        auto* cells = engine::Array::create();
        for (int t : column) cells->addObject(engine::String::createWithFormat("%d", t));
        reels->addObject(cells);
    }
    return reels;
}

std::vector<int> column(const engine::Array* reels, int k) {
    std::vector<int> out;
    for (engine::Ref* cell : *static_cast<engine::Array*>(reels->objectAtIndex(static_cast<std::size_t>(k))))
        out.push_back(configvalue::toInt(cell, 0));
    return out;
}

// Machine 1 of the fixture: four rows, two hidden cells above and below, wilds three tall.
class DesignedResultsTest : public ::testing::Test {
protected:
    void SetUp() override { slots_ = env_.chooseMachine(1); }
    ModelTestEnv env_{slots::test::toolsFixture()};
    Slots* slots_ = nullptr;
};

TEST_F(DesignedResultsTest, CutTallWildsOutsideTheWindowBecomePlain) {
    const std::vector<int> plainReel = {5, 6, 7, 5, 6, 7, 5, 6};
    struct Case {
        const char* what;
        std::vector<int> cells;     // reel 0
        std::vector<int> expected;  // the plainest symbol of the reel is 7
    } cases[] = {
        {"lower cells above the window lose their head", {18, 18, 5, 6, 7, 5, 6, 7}, {7, 7, 5, 6, 7, 5, 6, 7}},
        {"a head below the window loses its lower cells", {5, 6, 7, 5, 6, 7, 4, 18}, {5, 6, 7, 5, 6, 7, 7, 7}},
        {"a whole wild stays", {5, 4, 18, 18, 6, 7, 5, 6}, {5, 4, 18, 18, 6, 7, 5, 6}},
        {"a wild on the last row with its lower cells below stays", {5, 6, 7, 5, 6, 4, 18, 18}, {5, 6, 7, 5, 6, 4, 18, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        engine::Array* whole = wholeDesignedReels(slots_, reelsOf({c.cells, plainReel, plainReel, plainReel, plainReel}), &why);
        ASSERT_NE(whole, nullptr) << why;
        EXPECT_EQ(column(whole, 0), c.expected);
        EXPECT_TRUE(designedReelsAreWhole(slots_, whole));
    }
    // A head on the window's last row whose lower cells run past the listed cells is refused.
    std::string why;
    EXPECT_EQ(wholeDesignedReels(slots_, reelsOf({{5, 6, 7, 5, 6, 4, 18}, plainReel, plainReel, plainReel, plainReel}), &why),
              nullptr);
    EXPECT_FALSE(why.empty());
}

TEST_F(DesignedResultsTest, ShapeCheck) {
    const std::vector<int> plain = {5, 6, 7, 5, 6, 7, 5, 6};
    struct Case {
        std::vector<int> cells;
        bool whole;
    } cases[] = {
        {plain, true},
        {{4, 18, 18, 5, 6, 7, 5, 6}, true},
        {{18, 5, 6, 7, 5, 6, 7, 5}, false},    // a lower cell without its head
        {{5, 6, 7, 5, 6, 7, 4, 18}, false},    // a head without all its lower cells
        {{4, 18, 18, 18, 6, 7, 5, 6}, false},  // one lower cell too many
        {{0, 6, 7, 5, 6, 7, 5, 6}, false},     // not a symbol
    };
    for (const Case& c : cases) EXPECT_EQ(designedReelsAreWhole(slots_, reelsOf({c.cells, plain, plain, plain, plain})), c.whole);
}

TEST_F(DesignedResultsTest, ReplayReadsTheWindowAsTheReelDoes) {
    const std::vector<int> plain = {13, 13, 13, 13, 13, 13, 13, 13};
    // Five wilds across reels 0 to 2 on the window's top row: wild lines pay.
    DesignedReplay replay = replayDesignedResult(
        slots_, reelsOf({{5, 6, 4, 18, 18, 7, 5, 6}, {5, 6, 4, 18, 18, 7, 5, 6}, {5, 6, 4, 18, 18, 7, 5, 6}, plain, plain}));
    ASSERT_TRUE(replay.readable);
    EXPECT_GT(replay.winCount, 0);
    // Too few cells for the window.
    EXPECT_FALSE(replayDesignedResult(slots_, reelsOf({{5, 6, 7}, plain, plain, plain, plain})).readable);
}

}  // namespace
