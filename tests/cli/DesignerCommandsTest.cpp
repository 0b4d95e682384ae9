// The designer commands of slots-sim run as a program: outputs, files, same strips for a seed,
// the same figures at any thread count, and clear refusals. Mostly on the small fixture
// machines so the runs stay short.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/cli/SlotsSimRun.h"
#include "tests/support/TempDir.h"

namespace {

using slots::test::SimRun;

SimRun slotsSim(const std::string& args) { return slots::test::runSlotsSim(args); }

// Added to a command, this selects the fixture machines. Commands run without it use the shipped
// content.
const std::string kFixture = std::string("--content ") + SLOTS_FIXTURES_DIR + "/tools/content";

// The text of one JSON section ("name": {...}), braces balanced.
std::string section(const std::string& json, const std::string& name) {
    // Finds the first place where the name is followed by exactly a colon, a space and a brace. An
    // empty result means the section is missing or never closed, which the tests use as their sign
    // of failure.
    std::size_t at = json.find("\"" + name + "\": {");
    if (at == std::string::npos) return {};
    std::size_t open = json.find('{', at);
    int depth = 0;
    for (std::size_t i = open; i < json.size(); ++i) {
        depth += json[i] == '{' ? 1 : json[i] == '}' ? -1 : 0;
        // The depth returns to 0 at the brace that matches the first one. For {"b": {}} it runs 1,
        // 2, 1, 0, and the whole text is returned with its outer braces.
        if (depth == 0) return json.substr(open, i - open + 1);
    }
    return {};
}

// A missing file gives an empty string, so comparisons with expected text fail instead of the
// read.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DesignerCommandsTest, ParListsBothFiguresAndTheStrips) {
    for (int machine : {0, 1}) {
        // Asks for each machine by number, as the JSON sections must be there for both.
        SimRun par = slotsSim("par --json --machine " + std::to_string(machine) + " " + kFixture);
        ASSERT_EQ(par.code, 0) << par.out;
        for (const char* name :
             {"machine", "designers", "symbols", "return", "volatility", "features", "tiers", "distribution", "strips"})
            EXPECT_FALSE(section(par.out, name).empty()) << name;
        EXPECT_NE(section(par.out, "strips").find("\"cells\": ["), std::string::npos);
    }
    SimRun text = slotsSim("par " + kFixture);
    EXPECT_NE(text.out.find("5 IN A ROW"), std::string::npos);
    EXPECT_NE(text.out.find("total return"), std::string::npos);
    SimRun csv = slotsSim("par --csv " + kFixture);
    EXPECT_NE(csv.out.find("return,total,"), std::string::npos) << csv.out.substr(0, 400);
}

TEST(DesignerCommandsTest, ParDrawsThePlot) {
    slots::test::TempDir dir;
    const std::string png = dir.path() + "/distribution.png";
    SimRun par = slotsSim("par --plot " + png + " " + kFixture);
    ASSERT_EQ(par.code, 0);
    // The first byte of a PNG signature is not a letter. The three after it spell the name.
    EXPECT_EQ(fileText(png).substr(1, 3), "PNG");
}

TEST(DesignerCommandsTest, ASeedGivesTheSameStripsToEveryCommand) {
    // The shipped machines shuffle their strips when built.
    const std::string strips = section(slotsSim("eval --json --seed 9 --stops 0,0,0,0,0").out, "strips");
    // Without this check, two outputs that both lack the section would compare as equal empty
    // strings.
    ASSERT_FALSE(strips.empty());
    EXPECT_EQ(section(slotsSim("simulate --json --seed 9 --spins 1000 --threads 1").out, "strips"), strips);
    EXPECT_EQ(section(slotsSim("debug-spin --json --seed 9 --spins 10").out, "strips"), strips);
    // Another seed must change the strips. Otherwise the equalities above would also hold for a
    // command that ignores its seed.
    EXPECT_NE(section(slotsSim("eval --json --seed 10 --stops 0,0,0,0,0").out, "strips"), strips);
}

TEST(DesignerCommandsTest, SimulateGivesTheSameFiguresAtAnyThreadCount) {
    SimRun one = slotsSim("simulate --json --spins 200000 --threads 1 --seed 5 " + kFixture);
    SimRun three = slotsSim("simulate --json --spins 200000 --threads 3 --seed 5 " + kFixture);
    ASSERT_EQ(one.code, 0);
    std::string a = section(one.out, "return"), b = section(three.out, "return");
    ASSERT_FALSE(a.empty());
    // Only the thread count itself differs.
    a.replace(a.find("\"threads\": 1"), 12, "");
    // The text replaced is 12 characters long with a one-digit count. With 16 threads the 6 would
    // stay behind and the comparison would fail, so keep the counts below 10 or change the length.
    b.replace(b.find("\"threads\": 3"), 12, "");
    EXPECT_EQ(a, b);
    EXPECT_EQ(section(one.out, "distribution"), section(three.out, "distribution"));
}

TEST(DesignerCommandsTest, DebugSpinEvalAndDesignedShowTheMachinesOwnFigures) {
    SimRun debug = slotsSim("debug-spin --spins 500 --runs 2 " + kFixture);
    ASSERT_EQ(debug.code, 0);
    // rfind with position 0 can match at the very start alone, so this tests a prefix. The
    // expected 1000 spins are 500 spins times 2 runs.
    EXPECT_EQ(debug.out.rfind("===============test================\nspin次数: 1000\n花费金币: 1000\n", 0), 0u) << debug.out;
    EXPECT_NE(debug.out.find("5 of a kind 率"), std::string::npos);

    SimRun eval = slotsSim("eval --json --stops 0,0,0,0,0 " + kFixture);
    ASSERT_EQ(eval.code, 0);
    // Fixture machine 0 at stop 0 shows the strip's cells 1 to 3 (cell 0 is hidden above).
    EXPECT_NE(section(eval.out, "windows").find("\"cells\": [4,6,2]"), std::string::npos) << eval.out;
    EXPECT_NE(section(eval.out, "entries").find("\"name\": \"pay line\""), std::string::npos) << eval.out;

    // Asks for two results between 0.5 and 5, a range wide enough to be met on the small fixture
    // machine.
    SimRun designed = slotsSim("designed --json --min 0.5 --max 5 --count 2 " + kFixture);
    ASSERT_EQ(designed.code, 0);
    EXPECT_NE(section(designed.out, "designed").find("\"whole\": true"), std::string::npos);
}

TEST(DesignerCommandsTest, MoneyTestAndLevelupWriteTheirFiles) {
    slots::test::TempDir dir;
    SimRun money = slotsSim("money-test --json --data-dir " + dir.path() + " " + kFixture);
    ASSERT_EQ(money.code, 0) << money.out;
    std::string moneySection = section(money.out, "moneyTest");
    // The name of the written file is not fixed here but taken from the command's own output.
    std::size_t at = moneySection.find("\"file\": \"");
    ASSERT_NE(at, std::string::npos);
    // 9 is the length of the search text, so the name begins right behind its opening quote and
    // runs to the next one.
    std::string file = moneySection.substr(at + 9, moneySection.find('"', at + 9) - at - 9);
    EXPECT_EQ(fileText(file).rfind("Spin,Bet,Win,Coins,Result,Exp,Level,Remark\nSpin 1,", 0), 0u);

    SimRun levelup = slotsSim("levelup --max-level 12 --data-dir " + dir.path() + " " + kFixture);
    ASSERT_EQ(levelup.code, 0);
    // The spaces before MaxBet and after "2," belong to the expected format, so tidying them in
    // the writer breaks this test.
    EXPECT_EQ(fileText(dir.path() + "/levelup.csv").rfind("Level,SpinCount,MoneyCount, MaxBet,ExpRequired\n1,0,0,20,0\n2, ", 0),
              0u);
}

TEST(DesignerCommandsTest, WinControlWritesListsTheGameReads) {
    slots::test::TempDir dir;
    const std::string recipe = dir.path() + "/recipe.txt";
    // The stream is a temporary, destroyed at the end of the statement. That flushes and closes
    // the recipe before the program below opens it.
    std::ofstream(recipe) << "machines 0 1\nsituation FirstCharge\nstep 1 5 1\nresult 1 min 0.5 max 5 count 2\n";
    SimRun run = slotsSim("wincontrol --recipe " + recipe + " --out " + dir.path() + "/WinControl " + kFixture);
    ASSERT_EQ(run.code, 0) << run.out;
    std::string results = fileText(dir.path() + "/WinControl/FirstCharge/Result.plist");
    // The recipe names machines 0 and 1, so the results need an entry for each.
    for (const char* key : {"<key>Slot_0</key>", "<key>Slot_1</key>", "<key>WinningReels</key>"})
        EXPECT_NE(results.find(key), std::string::npos) << key;
    EXPECT_NE(fileText(dir.path() + "/WinControl/FirstCharge/Event.plist").find("<key>SpinCountLower</key>"), std::string::npos);
}

TEST(DesignerCommandsTest, TheDocumentedWinControlCommandReproducesTheShippedLists) {
    slots::test::TempDir dir;
    const std::string lists = std::string(SLOTS_SOURCE_DIR) + "/content/GameConfig/WinControl";
    // Run without a seed and on the shipped content, so the default seed is part of what is
    // tested. Changing it, the search or the shipped machines means writing the lists anew.
    SimRun run = slotsSim("wincontrol --recipe " + lists + "/Recipe.txt --out " + dir.path());
    ASSERT_EQ(run.code, 0) << run.out;
    for (const char* situation : {"Normal", "LongOff", "FirstCharge"})
        for (const char* file : {"/Event.plist", "/Result.plist"}) {
            const std::string shipped = fileText(lists + "/" + situation + file);
            // An unreadable shipped file would otherwise match an output that was not written
            // either.
            ASSERT_FALSE(shipped.empty()) << situation << file;
            // Comparing inside EXPECT_TRUE makes a difference print the file's name instead of
            // both whole files.
            EXPECT_TRUE(fileText(dir.path() + "/" + situation + file) == shipped) << situation << file << " differs";
        }
    // Machine 1 is built second here, after machine 0's searches drew from the generator, and
    // still has the strips every other command gives it at the same seed.
    const std::string strips = section(slotsSim("eval --json --machine 1 --stops 0,0,0,0,0").out, "strips");
    ASSERT_FALSE(strips.empty());
    // Runs the same recipe again for its JSON output, into the same folder. The files were
    // compared above, so overwriting them does no harm.
    std::string json = slotsSim("wincontrol --json --recipe " + lists + "/Recipe.txt --out " + dir.path()).out;
    EXPECT_EQ(section(json, "strips_machine_1"), strips);
}

TEST(DesignerCommandsTest, BadArgumentsAndBadContentAreRefused) {
    slots::test::TempDir dir;
    // The exit codes tell two kinds of refusal apart: 2 for arguments that are malformed, missing,
    // contradictory or out of range, or a recipe that is not there, and 1 when the named machine
    // or content cannot be found. Asking for help is no error and gives 0.
    struct Case {
        std::string args;
        int code;
    } cases[] = {
        {"par --frobnicate", 2},
        {"par --json --csv", 2},
        {"simulate --spins many", 2},
        {"simulate --spins 0", 2},
        {"simulate --threads", 2},
        {"par --machine 7", 1},
        {"par --content " + dir.path() + "/nowhere", 1},
        {"par --content " + dir.path(), 1},  // a folder without content
        {"eval --stops 1,2", 2},
        {"eval --stops 0,0,0,0,999", 2},
        {"money-test", 2},
        {"levelup --machine 1 --data-dir " + dir.path(), 2},
        {"wincontrol --out " + dir.path(), 2},
        {"wincontrol --recipe " + dir.path() + "/none.txt --out " + dir.path(), 2},
        {"designed --min 3 --max 2", 2},
        {"debug-spin --event 5", 2},
        {"par --help", 0},
    };
    // EXPECT keeps the loop going, so one run lists all the commands with a wrong code.
    for (const Case& c : cases) EXPECT_EQ(slotsSim(c.args).code, c.code) << c.args;
}

}  // namespace
