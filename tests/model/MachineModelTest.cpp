// Pay lines, bets, the pay-list order and reel strips.

#include <gtest/gtest.h>

#include "config/CCRandomUtil.h"
#include "engine/core/Value.h"
#include "kit/ProcessRandom.h"
#include "model/rules/Bet.h"
#include "model/rules/Lines.h"
#include "model/rules/Reel.h"
#include "tests/model/ModelTestEnv.h"
#include "tests/support/LeakCheck.h"

using slots::test::ModelTestEnv;

namespace {

// Checks the pieces a machine is made of: lines read from digit strings, bets opened by level, the
// order of the pay list, and reel strips with their windows and tall wilds. Lines and bets are
// built directly, without an environment. The machine tests get a fresh environment from their
// fixture and choose a machine first, even where they go on to build a reel by hand or call a
// static of Reel, because values such as the wild size come from the chosen machine.
struct LineCase {
    const char* definition;
    int rows;
    int expected[5];  // -1: the line pays nothing
};

TEST(LinesTest, DigitsReadAsRowsInsideTheWindow) {
    // A digit d names row d - 1, held between 0 and the last row. "21232" gives 1, 0, 1, 2, 1. In
    // "55555" each digit would be row 4 and stops at 2 in a window of three rows, and a 0 would be
    // row -1 and becomes 0. A single non-digit voids the whole line, not just its own reel.
    const LineCase cases[] = {
        {"21232", 3, {1, 0, 1, 2, 1}},
        {"55555", 3, {2, 2, 2, 2, 2}},     // past the window: its last row
        {"00000", 3, {0, 0, 0, 0, 0}},     // below 1: row 0
        {"2123", 3, {-1, -1, -1, -1, -1}},  // too short
        {"21a32", 3, {-1, -1, -1, -1, -1}},
        {"22222", 0, {-1, -1, -1, -1, -1}},  // an empty window
        {"123456", 4, {0, 1, 2, 3, 3}},     // extra digits are ignored
    };
    for (const auto& c : cases) {
        Lines* line = Lines::createWithString(engine::String::create(c.definition));
        for (int k = 0; k < 5; ++k) EXPECT_EQ(line->getPositionInReel(k, c.rows), c.expected[k]) << c.definition << " reel " << k;
        // Reel 5 is outside the five reels and gives -1 even for "123456", which does have a sixth
        // digit.
        EXPECT_EQ(line->getPositionInReel(5, c.rows), -1);
    }
    EXPECT_EQ(Lines::createWithString(nullptr), nullptr);
}

// Bet values double from 10 while the caller gives the unlock levels: {1, 1, 3, 5} makes bets of
// 10, 20, 40 and 80. Numbers are stored as strings, the form they have in the property lists.
engine::Array* betList(std::initializer_list<int> unlockLevels) {
    auto* cfg = engine::Array::create();
    int value = 10;
    for (int level : unlockLevels) {
        auto* d = engine::Dictionary::create();
        d->setObject(engine::String::createWithFormat("%d", value), "BetValue");
        d->setObject(engine::String::createWithFormat("%d", level), "UnlockLevel");
        cfg->addObject(d);
        value *= 2;
    }
    return cfg;
}

TEST(BetHandlerTest, MaximumIndexFollowsUnlockLevels) {
    struct Case {
        std::initializer_list<int> unlock;
        int level;
        int maxIndex;
    };
    // A level reaches entries up to the first one still locked. With {1, 5, 1}, level 9 reaches
    // index 2, but level 2 stays at 0: the locked middle entry blocks the last one, although that
    // needs only level 1. When even the first entry is locked, as with {2, 3} at level 1, the
    // index is still 0.
    const Case cases[] = {
        {{1, 1, 3, 5}, 4, 2}, {{1, 1, 3, 5}, 1, 1}, {{1}, 9, 0}, {{2, 3}, 1, 0}, {{1, 5, 1}, 9, 2}, {{1, 5, 1}, 2, 0},
    };
    for (const auto& c : cases) {
        BetHandler* bets = BetHandler::createWithArray(betList(c.unlock));
        EXPECT_EQ(bets->getMaxBetIndex(c.level), c.maxIndex) << "level " << c.level;
        EXPECT_EQ(bets->getMinBetIndex(c.level), 0);
    }
    BetHandler* bets = BetHandler::createWithArray(betList({1, 1, 3, 5}));
    EXPECT_EQ(bets->getBetWithIndex(9)->getBetValue(), 80);  // past the end: the last
    EXPECT_EQ(bets->getBetWithIndex(-1)->getBetValue(), 10);
    // Level 3 is exactly where the bet of 40 opens. Level 4 can still use it, but nothing new
    // opens there.
    EXPECT_TRUE(bets->isUnlockNewMaxBet(3));
    EXPECT_FALSE(bets->isUnlockNewMaxBet(4));
    // A null list still makes a handler, one without bets, so the null shows up only when a bet is
    // asked for.
    EXPECT_EQ(BetHandler::createWithArray(nullptr)->getBetWithIndex(0), nullptr);
}

class MachineTest : public ::testing::Test {
protected:
    ModelTestEnv env;
};

// Reduces the pay list to (symbol, count needed) pairs in list order, so that a test can compare
// the whole order at once.
std::vector<std::pair<int, int>> payListOf(Slots* slots) {
    std::vector<std::pair<int, int>> out;
    for (engine::Ref* item : *slots->getPayList()) {
        auto* r = static_cast<Reward*>(item);
        out.emplace_back(r->getSymbol()->getTrueSymbolType(), r->getRewardType());
    }
    return out;
}

TEST_F(MachineTest, PayListSortsByPayThenFewerSymbols) {
    Slots* slots = env.chooseMachine(0);
    using V = std::vector<std::pair<int, int>>;
    // Wild x3 and seven x5 both 500: the wild (fewer symbols) first.
    slots->initReward(slots::test::rewardTable({{7, 5, 500}, {4, 3, 500}}));
    EXPECT_EQ(payListOf(slots), (V{{4, 3}, {7, 5}}));
    // Wild x5 and seven x3 both 500: seven first.
    slots->initReward(slots::test::rewardTable({{4, 5, 500}, {7, 3, 500}}));
    EXPECT_EQ(payListOf(slots), (V{{7, 3}, {4, 5}}));
    // Equal pay, equal need: symbol order. Zero pays and specials stay out; each call starts
    // from empty.
    slots->initReward(slots::test::rewardTable({{9, 3, 80}, {6, 3, 80}, {8, 2, 0}, {2, 3, 10}, {3, 3, 99}, {1, 3, 99}}));
    EXPECT_EQ(payListOf(slots), (V{{6, 3}, {9, 3}}));
    // Entries kept out of the pay list can still be looked up, as three scatters with their 10
    // show. Seven x5 came from an earlier table, so its null shows that initReward() also empties
    // the lookup.
    EXPECT_EQ(slots->getReward(2, 3)->getRewardCount(), 10);
    EXPECT_EQ(slots->getReward(7, 5), nullptr);
}

TEST_F(MachineTest, MachineReadsItsSettings) {
    slots::test::allowLeaksInThisTest();  // the layout numbers make the resolution helper
    Slots* slots = env.chooseMachine(1);
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->getSlotsID(), 1);
    EXPECT_EQ(slots->getUnlockLevel(), 4);
    EXPECT_EQ(slots->getSymbolWildSize(), 3);
    EXPECT_EQ(slots->getLinesCount(), 4);
    EXPECT_EQ(slots->getReelSymbolsCount(2), 4);
    EXPECT_EQ(slots->getReelSymbolsCount(7), 0);
    EXPECT_EQ(Reel::getSymbolsCountUnderScreen(), 2);
    EXPECT_FLOAT_EQ(slots->getSlotsReelWidth(), 0.0f);  // no layout file: 0
    // This moves the user to a machine that does not exist, and the bet and spin checks after it
    // depend on that, so checks on machine 1 belong above this line.
    EXPECT_EQ(env.chooseMachine(5), nullptr);           // no settings: no machine
    EXPECT_EQ(env.user()->getCurrentBet(), 0);
    EXPECT_EQ(env.user()->spin(), 2);
}

TEST_F(MachineTest, SpecialsAreSpreadBetweenLowAndHigh) {
    env.chooseMachine(0);
    auto* counts = engine::Dictionary::create();
    counts->setObject(engine::String::create("30"), "9");
    counts->setObject(engine::String::create("1"), "1");
    counts->setObject(engine::String::create("1"), "2");
    counts->setObject(engine::String::create("1"), "4");
    // Placement is random, so the limits are tried over thirty seeds; the seed is set before the
    // strip is filled, which lets a failing one be replayed.
    for (long seed = 1; seed <= 30; ++seed) {
        vantorel::seedProcessRandom(seed);
        // Without a configuration the strip starts empty, and updateReelSymbol() fills it from the
        // counts: 30 + 1 + 1 + 1 = 33 cells.
        Reel* reel = Reel::createWithConfig(0, 3, nullptr);
        reel->updateReelSymbol(counts);
        ASSERT_EQ(reel->getSymbolCount(), 33);
        // high = 33 / 3 = 11, low = 3: the i-th special sits at a cumulative position.
        int previous = 0, found = 0;
        for (int i = 0; i < 33; ++i) {
            int t = static_cast<Symbol*>(reel->getSymbolArray()->objectAtIndex(i))->getTrueSymbolType();
            if (t == 9) continue;
            // `previous` starts at 0, so for the first special the gap is its own index, which
            // must also lie between 3 and 11.
            int gap = i - previous;
            EXPECT_GE(gap, 3) << "seed " << seed;
            EXPECT_LE(gap, 11) << "seed " << seed;
            previous = i;
            ++found;
        }
        EXPECT_EQ(found, 3);
    }
}

TEST_F(MachineTest, TallWildsAreExpandedAndTallied) {
    Slots* slots = env.chooseMachine(1);
    for (int k = 0; k < 5; ++k) {
        Reel* reel = slots->getReel(k);
        const auto& cells = reel->getSymbolArray()->data();
        EXPECT_EQ(reel->getSymbolCount(), 32 + 2 * 2);  // two wilds grow by two cells each
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (static_cast<Symbol*>(cells[i])->getShowSymbolType() != kSymbolWild) continue;
            // Stops the test before the reads of i + 1 and i + 2 could pass the end. It also
            // states a rule of the strip: a wild's tails follow its head directly and do not wrap
            // round to the start.
            ASSERT_LT(i + 2, cells.size());
            EXPECT_EQ(static_cast<Symbol*>(cells[i + 1])->getShowSymbolType(), kSymbolWildTail);
            EXPECT_EQ(static_cast<Symbol*>(cells[i + 2])->getShowSymbolType(), kSymbolWildTail);
            // A tail differs from the head only in its shown type; its true type stays wild, which
            // is what lets it play as a wild on a line.
            EXPECT_EQ(static_cast<Symbol*>(cells[i + 2])->getTrueSymbolType(), kSymbolWild);
        }
        // Every strip position counts once per row.
        int perRow = 0;
        for (int t = 0; t < 14; ++t) perRow += slots->getSymbolCount(k, 0, t);
        EXPECT_EQ(perRow, reel->getSymbolCount());
    }
}

TEST_F(MachineTest, FixedStripsDrawWrapAndReadWindows) {
    Slots* slots = env.chooseMachine(0);
    Reel* reel = slots->getReel(0);
    ASSERT_EQ(reel->getSymbolCount(), 13);
    EXPECT_EQ(slots->getSymbolCount(0, 0, 5), 1);  // machine 0 tallies the plain strip
    auto windowTypes = [](engine::Array* w) {
        std::vector<int> out;
        for (engine::Ref* s : *w) out.push_back(static_cast<Symbol*>(s)->getShowSymbolType());
        return out;
    };
    reel->spin(0);
    // The visible rows start one cell after the spin index. The strip begins 5, 6, 7, 8, 9, so
    // index 0 shows 6, 7, 8, and the first flag adds one cell at each end. At index 12, the last
    // of 13, the rows wrap round to cells 0, 1 and 2, which are 5, 6, 7.
    EXPECT_EQ(windowTypes(reel->getSelectedSymbols(false, false)), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(windowTypes(reel->getSelectedSymbols(true, false)), (std::vector<int>{5, 6, 7, 8, 9}));
    reel->spin(-1);  // wraps into the strip
    EXPECT_EQ(reel->getSpinIndex(), 12);
    EXPECT_EQ(windowTypes(reel->getSelectedSymbols(false, false)), (std::vector<int>{5, 6, 7}));
    // 13 x 4 + 11 = 63, and the four full turns drop out, leaving 11.
    reel->spin(13 * 4 + 11);
    EXPECT_EQ(reel->getSpinIndex(), 11);
    EXPECT_EQ(reel->getInitSymbols()->count(), 5u);
}

TEST_F(MachineTest, EmptyOrShortStripsGiveEmptyWindows) {
    env.chooseMachine(0);
    Reel* empty = Reel::createWithConfig(0, 3, nullptr);
    EXPECT_EQ(empty->getSymbolCount(), 0);
    empty->spin();
    // An empty strip has no length to wrap an index by, so both the random and the given stop must
    // cope with a count of 0.
    empty->spin(7);
    EXPECT_TRUE(empty->getSelectedSymbols(false, false)->empty());
    EXPECT_TRUE(empty->getSelectedSymbols(true, true)->empty());
    EXPECT_TRUE(empty->getInitSymbols()->empty());
    EXPECT_EQ(empty->fixWild(), 0);

    auto* cfg = engine::Dictionary::create();
    auto* strip = engine::Array::create();
    for (int t : {5, 6, 7, 99, 0}) strip->addObject(engine::String::createWithFormat("%d", t));  // 99 and 0 are dropped
    cfg->setObject(strip, "SymbolArray");
    Reel* shortReel = Reel::createWithConfig(0, 3, cfg);
    EXPECT_EQ(shortReel->getSymbolCount(), 3);
    // The cells just above and below the rows are required even when the caller asks for the three
    // rows alone, so a strip of exactly three cells is still too short.
    shortReel->spin();
    EXPECT_TRUE(shortReel->getSelectedSymbols(false, false)->empty());  // 3 cells, 5 needed
}

TEST_F(MachineTest, WildFixShiftsTallWildsIntoView) {
    env.chooseMachine(1);  // wild size 3
    struct Case {
        std::initializer_list<int> window;
        int shift;
    };
    // The shift is the number of wild cells out of view, positive when the head is cut off above
    // and negative when tails are cut off below. With size 3, {18, 18, 6, 7} shows two cells, so 3
    // - 2 = 1; {6, 7, 8, 4} shows one, so -(3 - 1) = -2.
    const Case cases[] = {
        {{18, 18, 6, 7}, 1},  // two tails at the top: up by one, to the head
        {{18, 6, 7, 8}, 2},
        {{6, 7, 8, 4}, -2},  // a head at the bottom: down by two
        {{6, 7, 4, 18}, -1},
        {{4, 18, 18, 6}, 0},  // the whole wild is in view
        {{6, 4, 18, 18}, 0},
        {{6, 7, 8, 9}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Reel::getWildFixCount(slots::test::window(c.window)), c.shift);
    EXPECT_EQ(Reel::getWildFixCount(engine::Array::create()), 0);
}

}  // namespace
