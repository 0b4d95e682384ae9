// Pay lines, tiers, five of a kind, diamonds, bonus and scatter results of given windows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "model/rules/Slots.h"
#include "tests/model/ModelTestEnv.h"

using slots::test::ModelTestEnv;
using slots::test::rewardTable;
using slots::test::windows;

namespace {

// Gives hand-built windows to machine 0 and checks what evaluating them yields. Where pays matter,
// a test loads a pay table with initReward(), then sets the windows with setSpinSymbolDic() and
// calls either a single check or spinDone(), which gathers the entries into a SpinResult. Table
// and windows stay on the machine until replaced, so a later step in the same test still works
// with the ones set last.
class EvaluationTest : public ::testing::Test {
protected:
    void SetUp() override { slots = env.chooseMachine(0); }

    // Windows whose middle row (line 0, "22222") holds the given types; the other rows hold
    // fillers that pay nothing.
    engine::Dictionary* middleRow(std::initializer_list<int> types) {
        auto* out = engine::Dictionary::create();
        int k = 0;
        // Keys are reel numbers from 0 at the left, so {7, 7, 9, 9, 9} stores {12, 7, 13} under
        // keys 0 and 1.
        for (int t : types) out->setObject(slots::test::window({12, t, 13}), k++);
        return out;
    }

    ModelTestEnv env;
    Slots* slots = nullptr;
};

TEST_F(EvaluationTest, PayLinesTakeTheFirstMatchingEntryOfThePayList) {
    struct Case {
        const char* name;
        std::initializer_list<int> line;
        int pays;    // 0: no result
        int symbol;  // paying symbol
        // The count asked for by the entry that pays, which can be less than the cells that would
        // match another entry.
        int need;
    };
    // Sevens x5 300, x3 100, x2 20; wild x3 500; wild x5 10000; nine x3 50.
    const Case cases[] = {
        {"wild run counts as wild", {4, 4, 4, 7, 7}, 500, 4, 3},
        {"all wild pays the head", {4, 4, 4, 4, 4}, 10000, 4, 5},
        {"wild substitutes", {7, 4, 7, 9, 9}, 100, 7, 3},
        {"only from the left", {9, 7, 7, 7, 7}, 0, 0, 0},
        {"two sevens", {7, 7, 9, 9, 9}, 20, 7, 2},
        {"five sevens", {7, 7, 7, 7, 7}, 300, 7, 5},
        {"wild tails play as wilds", {18, 18, 18, 7, 7}, 500, 4, 3},
        {"specials do not pay on lines", {2, 2, 2, 2, 2}, 0, 0, 0},
        {"nines from a wild", {4, 9, 9, 5, 5}, 50, 9, 3},
    };
    // Entries with the higher pay are tried first. {4, 4, 4, 7, 7} could be read as five sevens
    // for 300, but wild x3 at 500 comes earlier and wins. {7, 4, 7, 9, 9} fits no entry above 100,
    // so it pays as seven x3 with the wild standing in.
    slots->initReward(rewardTable({{7, 5, 300}, {7, 3, 100}, {7, 2, 20}, {4, 3, 500}, {4, 5, 10000}, {9, 3, 50}}));
    for (const auto& c : cases) {
        slots->setSpinSymbolDic(middleRow(c.line));
        BaseResult* r = slots->checkPayLineResult(0);
        if (c.pays == 0) {
            EXPECT_EQ(r, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->getBaseResultType(), kBaseResultPayLine);
        EXPECT_EQ(r->getBaseRewardCount(), c.pays) << c.name;
        EXPECT_EQ(r->getSymbolType(), c.symbol) << c.name;
        EXPECT_EQ(r->getRewardType(), c.need) << c.name;
        EXPECT_EQ(r->getLineIndex(), 0);
        EXPECT_EQ(r->getSymbolPositionArray()->count(), 5u);  // every cell of the line
    }
    // An empty pay table: even five wilds pay nothing.
    slots->initReward(engine::Dictionary::create());
    slots->setSpinSymbolDic(middleRow({4, 4, 4, 4, 4}));
    EXPECT_EQ(slots->checkPayLineResult(0), nullptr);
}

TEST_F(EvaluationTest, LinesThroughMissingWindowsPayNothing) {
    slots->setSpinSymbolDic(nullptr);
    EXPECT_TRUE(slots->getLineSymbol(0)->empty());
    // One gap is enough to void the line: with reel 3 empty, getLineSymbol() returns an empty list
    // and not the four cells that remain, so no shorter run can be paid.
    auto* partial = middleRow({5, 5, 5, 5, 5});
    partial->setObject(engine::Array::create(), 3);  // an empty strip's window
    slots->setSpinSymbolDic(partial);
    EXPECT_TRUE(slots->getLineSymbol(0)->empty());
    EXPECT_EQ(slots->checkPayLineResult(0), nullptr);
    EXPECT_TRUE(slots->getLineSymbol(99)->empty());  // no such line
}

TEST_F(EvaluationTest, EvaluatingWithoutWindowsSaysSoAndPaysNothing) {
    std::vector<std::string> lines;
    engine::LogSink previous =
        engine::setLogSink([&lines](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    slots->setSpinSymbolDic(nullptr);
    SpinResult* result = slots->spinDone(slots->getLinesCount());
    // The sink refers to the local vector, so it is taken out right after the spin, before a
    // failed assertion could leave the test with it still installed.
    engine::setLogSink(previous);
    EXPECT_EQ(result->getWinCount(), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Error m_pSpinSymbolDic is NULL");
}

TEST_F(EvaluationTest, TierThresholds) {
    struct Case {
        int winCount;
        int type;
    };
    // The values come in pairs around each limit: 499 and 500, 999 and 1000, 1499 and 1500. The
    // limits belong to the higher tier, and below 500 the check returns null, which is mapped to 0
    // for the comparison.
    for (auto c : {Case{1499, kBaseResultMegaWin}, Case{1500, kBaseResultSuperWin}, Case{999, kBaseResultBigWin},
                   Case{1000, kBaseResultMegaWin}, Case{500, kBaseResultBigWin}, Case{499, 0}}) {
        BaseResult* r = slots->checkSpecialLineResult(c.winCount);
        EXPECT_EQ(r ? r->getBaseResultType() : 0, c.type) << c.winCount;
    }
}

TEST_F(EvaluationTest, ResultEntriesComeInTheirOrder) {
    env.user()->getCurrentSlotsData()->setBetIndex(1);  // bet 50
    slots->initReward(rewardTable({{5, 5, 600}, {5, 3, 100}, {2, 3, 10}}));
    // Line 0 five fives (600: big, so no five-of-a-kind entry); diamonds top row; bonus and
    // scatters on the bottom row.
    slots->setSpinSymbolDic(windows({{3, 5, 1}, {3, 5, 1}, {12, 5, 1}, {12, 5, 2}, {12, 5, 2}}));
    SpinResult* result = slots->spinDone(1);
    std::vector<int> order;
    // The types are collected in the order the dictionary is walked, so this pins the order of the
    // entries and not just their presence.
    for (const auto& e : *result->getBaseResultDic()) order.push_back(static_cast<BaseResult*>(e.value)->getBaseResultType());
    EXPECT_EQ(order, (std::vector<int>{kBaseResultDiamond, kBaseResultBigWin, kBaseResultBonus, kBaseResultPayLine}));
    EXPECT_EQ(result->getResultType(), kSpinResultWin);
    // Only the line's pay is in the win count: the 100 of the diamond entry is kept apart, and the
    // big win entry does not count the 600 a second time.
    EXPECT_EQ(result->getWinCount(), 600);
    EXPECT_EQ(result->getDiamondCount(), 2);
    EXPECT_EQ(result->getBaseResultAt(0)->getBaseRewardCount(), 100);  // 2 diamonds x bet 50
    EXPECT_FALSE(result->getFiveOfKind());
    EXPECT_EQ(result->getBonusGameCount(), 1);
    EXPECT_EQ(result->getBonusSymbolCount(), 3);
    EXPECT_EQ(result->getScatterRewardCount(), 0);  // two scatters only

    // Five of a kind below the tiers.
    slots->initReward(rewardTable({{5, 5, 300}}));
    // 300 is under the lowest tier limit of 500, so no big win entry displaces the five-of-a-kind
    // one, and it comes first.
    slots->setSpinSymbolDic(middleRow({5, 5, 5, 5, 5}));
    result = slots->spinDone(1);
    EXPECT_TRUE(result->getFiveOfKind());
    EXPECT_EQ(result->getBaseResultAt(0)->getBaseResultType(), kBaseResultFiveOfKind);

    // Nothing at all.
    slots->setSpinSymbolDic(middleRow({5, 6, 5, 6, 5}));
    result = slots->spinDone(1);
    EXPECT_EQ(result->getResultType(), kSpinResultNone);
    EXPECT_TRUE(result->getBaseResultDic()->empty());
}

TEST_F(EvaluationTest, BonusAndScatterCounts) {
    slots->initReward(rewardTable({{2, 3, 10}, {2, 4, 0}}));
    struct Case {
        engine::Dictionary* w;
        int bonusSymbols;   // 0: no bonus entry
        int freeSpins;      // 0: no scatter entry
    };
    // Bonus symbols and scatters count wherever they stand, not along a line: the third bonus
    // symbol of the second case is in the middle row. With two bonus symbols the reported count is
    // 0 and not 2, since the number is given only once the bonus is won.
    const Case cases[] = {
        {windows({{1, 12, 12}, {1, 12, 12}, {12, 12, 12}, {12, 12, 12}, {12, 12, 12}}), 0, 0},
        {windows({{1, 12, 12}, {1, 12, 12}, {12, 1, 12}, {12, 12, 12}, {12, 12, 12}}), 3, 0},
        // Four scatters: the four-scatter entry pays 0, so three scatters' 10 spins are won.
        {windows({{2, 12, 12}, {12, 2, 12}, {12, 12, 2}, {2, 12, 12}, {12, 12, 12}}), 0, 10},
        {windows({{2, 12, 12}, {12, 2, 12}, {12, 12, 12}, {12, 12, 12}, {12, 12, 12}}), 0, 0},
    };
    for (const auto& c : cases) {
        slots->setSpinSymbolDic(c.w);
        SpinResult* result = slots->spinDone(1);
        EXPECT_EQ(result->getBonusSymbolCount(), c.bonusSymbols);
        EXPECT_EQ(result->getScatterRewardCount(), c.freeSpins);
        BaseResult* scatter = result->findBaseResult(kBaseResultScatter);
        EXPECT_EQ(scatter != nullptr, c.freeSpins > 0);
        if (scatter) {
            // The entry reports the four scatters seen, although the pay came from the
            // three-scatter entry. The fixed 4 fits because a single case wins free spins; another
            // winning case with a different number would need its own expected count.
            EXPECT_EQ(scatter->getSpecialSymbolCount(), 4);
        }
    }
}

TEST(DiamondTest, DiamondsCountWithoutABet) {
    // A broken bet list with a bet of 0: the diamond count is still the number seen.
    ModelTestEnv env({std::string(SLOTS_FIXTURES_DIR) + "/model/zero-bet", ModelTestEnv::fixtureContent()});
    Slots* slots = env.chooseMachine(0);
    ASSERT_EQ(env.user()->getCurrentBet(), 0);
    slots->setSpinSymbolDic(windows({{3, 3, 3}, {12, 12, 12}, {12, 3, 12}, {12, 12, 12}, {12, 12, 12}}));
    SpinResult* result = slots->spinDone(1);
    // Three diamonds on the first reel and one on the third make 4. Their pay is 4 x 0 = 0, so the
    // count could not be worked back from pay and bet.
    EXPECT_EQ(result->getDiamondCount(), 4);
    EXPECT_EQ(result->getBaseResultAt(0)->getBaseRewardCount(), 0);
    EXPECT_EQ(result->getBaseResultAt(0)->getSymbolPositionArray()->count(), 4u);
}

}  // namespace
