// Win-control recipes: what is refused, and lists built from a small one on the fixture
// machines in the shape the game reads.

#include <gtest/gtest.h>

#include <cstdio>

#include "config/ConfigUtil.h"
#include "tests/tools/ToolsTestEnv.h"
#include "tools/DesignedResults.h"
#include "tools/SlotsTester.h"
#include "tools/WinControlRecipe.h"

namespace {

using slots::test::ModelTestEnv;
using namespace slots::tools;

// Each case breaks one rule of the recipe format. Expected texts that start with a line number
// also check that the message points to the right line, counted from 1.
TEST(WinControlRecipeTest, RefusesWhatTheEventEditorRefuses) {
    struct Case {
        const char* recipe;
        const char* error;  // a part of the message
    } cases[] = {
        {"", "names no situation"},
        {"step 1 2 1\n", "line 1: a step comes after its situation"},
        {"situation Weekend\n", "unknown situation"},
        {"situation Normal\nsituation Normal\n", "given twice"},
        {"situation Normal\nresult 1 min 0 max 0 count 1\n", "needs a line win"},
        {"situation Normal\nresult 1 min 3 max 2\n", "min is above max"},
        {"situation Normal\nresult 1 scatters 2\n", "line 2: bad setting 'scatters 2'"},
        {"situation Normal\nresult 1 min 1 max 2 count 0\n", "bad setting 'count 0'"},
        {"situation Normal\nresult 0 min 1 max 2\n", "positive id"},
        {"situation Normal\nresult 1 min 1 max 2\nresult 1 min 1 max 2\n", "used twice"},
        {"situation Normal\nresult 1 min 1 max 2\nstep 5 4 1\n", "lower <= upper"},
        {"situation Normal\nresult 1 min 1 max 2\nstep 0 4 1\n", "lower <= upper"},
        {"situation Normal\nresult 1 min 1 max 2\nstep 1 4 2\n", "no result 2"},
        {"situation Normal\nresult 1 min 1 max\n", "in pairs"},
        {"situation Normal\nbonus 3\n", "unknown statement 'bonus'"},
        {"machines\n", "at least one machine"},
    };
    // The recipe and the error text are new for each case, so nothing left from one parse can make
    // the next one pass.
    for (const Case& c : cases) {
        WinControlRecipe recipe;
        std::string error;
        EXPECT_FALSE(parseWinControlRecipe(c.recipe, &recipe, &error)) << c.recipe;
        // Looks for a part of the message only, so the words around it may change without breaking
        // the test.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.recipe << " -> " << error;
    }
}

// The step comes before the results it names, so the ids can only be checked once the whole text
// has been read. Comments are dropped both on a line of their own and after a statement.
TEST(WinControlRecipeTest, ReadsSituationsStepsAndResults) {
    WinControlRecipe recipe;
    std::string error;
    ASSERT_TRUE(
        parseWinControlRecipe("# a comment\nmachines 1 0\nsituation LongOff\nstep 1 3 2 1   # either\n"
                              "result 1 min 0.5 max 2 count 2\nresult 2 bonus 3\n",
                              &recipe, &error))
        << error;
    // The machines keep the order in which they are written and are not sorted. The same goes for
    // the result ids of a step below.
    EXPECT_EQ(recipe.machines, (std::vector<int>{1, 0}));
    ASSERT_EQ(recipe.situations.size(), 1u);
    const RecipeSituation& s = recipe.situations[0];
    EXPECT_EQ(s.name, "LongOff");
    ASSERT_EQ(s.steps.size(), 1u);
    EXPECT_EQ(s.steps[0].resultIds, (std::vector<int>{2, 1}));
    ASSERT_EQ(s.results.size(), 2u);
    EXPECT_EQ(s.results[0].count, 2);
    EXPECT_DOUBLE_EQ(s.results[0].minRate, 0.5);
    EXPECT_EQ(s.results[1].bonusSymbols, 3);
    // Result 2 gives neither a count nor rates, so these are the defaults: one design and a rate
    // of 0.
    EXPECT_EQ(s.results[1].count, 1);
    EXPECT_EQ(s.results[1].maxRate, 0.0);
}

TEST(WinControlRecipeTest, BuildsListsWhoseDesignsReplayToTheirRate) {
    ModelTestEnv env(slots::test::toolsFixture());
    slots::test::seededMachine(env, 0, 4);
    WinControlRecipe recipe;
    std::string error;
    ASSERT_TRUE(parseWinControlRecipe(
        "situation Normal\nstep 2 5 1 2\nresult 1 min 0.2 max 3 count 2\nresult 2 scatters 3 count 1\n", &recipe, &error))
        << error;
    std::vector<WinControlLists> lists;
    // The builder calls this for each machine it works on, so the search runs on the machine that
    // is current at that moment.
    auto choose = [&](int machine) { return env.chooseMachine(machine); };
    // The recipe has no machines statement, so the list passed here decides which machines get
    // designs.
    ASSERT_TRUE(buildWinControlLists(recipe, {0, 1}, choose, &lists, &error)) << error;
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].situation, "Normal");
    engine::Array* table = arrayAtPath(lists[0].event, "Table", nullptr);
    ASSERT_NE(table, nullptr);
    // One step in the recipe gives one row in the table. From "step 2 5 1 2" the lower spin count
    // is 2, and the two ids after the range become the two entries of EventID.
    ASSERT_EQ(table->count(), 1u);
    auto* step = static_cast<engine::Dictionary*>(table->objectAtIndex(0));
    EXPECT_EQ(intAtPath(step, "SpinCountLower", 0), 2);
    EXPECT_EQ(arrayAtPath(step, "EventID", nullptr)->count(), 2u);

    for (int machine : {0, 1}) {
        // The machine must be current before its designs are replayed, because they are checked
        // against its own reels and pay table.
        Slots* slots = env.chooseMachine(machine);
        for (const char* id : {"1", "2"}) {
            engine::Dictionary* result = dictionaryAtPath(lists[0].results, id, nullptr);
            ASSERT_NE(result, nullptr) << id;
            // Result 1 was given a minimum of 0.2. Result 2 asks only for scatters, so its minimum
            // is written as the default 0.0.
            EXPECT_EQ(stringAtPath(result, "Min", "")->getString(), id[0] == '1' ? "0.2" : "0.0");
            // Designs fit one machine only, so each result holds a separate list per machine,
            // under the keys Slot_0 and Slot_1 here.
            engine::Array* designs = arrayAtPath(result, ("Slot_" + std::to_string(machine)).c_str(), nullptr);
            ASSERT_NE(designs, nullptr) << "machine " << machine << " result " << id;
            // Each machine must reach the full count on its own: two designs for result 1 and one
            // for result 2.
            EXPECT_EQ(static_cast<int>(designs->count()), intAtPath(result, "ResultCount", 0));
            for (auto* design : engine::typedItems<engine::Dictionary>(designs)) {
                engine::Array* reels = arrayAtPath(design, "WinningReels", nullptr);
                EXPECT_TRUE(designedReelsAreWhole(slots, reels));
                DesignedReplay replay = replayDesignedResult(slots, reels);
                ASSERT_TRUE(replay.readable);
                char rate[32];
                // Formats the replayed win the way the stored rate is written, with one decimal,
                // so the two can be compared as text. A win count of 150 gives "1.5".
                std::snprintf(rate, sizeof rate, "%0.1f", static_cast<float>(replay.winCount) / 100.0f);
                EXPECT_EQ(stringAtPath(design, "WinningRate", "")->getString(), rate);
                // The default of -1 can't equal a symbol count, so a missing key fails the check.
                // For result 2 the replay must show the three scatters that the recipe asks for.
                EXPECT_EQ(replay.scatterSymbols, intAtPath(result, "ScattersCount", -1));
            }
        }
    }
    // There is no fixture class here to do it, so the test itself clears the kept designs before
    // the environment goes away.
    purgeDesignedResultCache();
}

}  // namespace
