// The economy tests on the profile: running out of money (and the cap when the coins never run
// out) and the level-up projection (and the levels that earn nothing).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config/AppSetting.h"
#include "config/GameConfig.h"
#include "tests/tools/ToolsTestEnv.h"
#include "tools/GameUserTester.h"

namespace {

using slots::test::ModelTestEnv;
using namespace slots::tools;

// Reads a whole file as lines without their line ends. A file that can't be opened gives an empty
// vector, so the tests check the size with ASSERT before they index into it.
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Listed ahead of the tools fixture in the environments below, which still need the machines and
// the rest of the content from that second folder.
std::string zeroBet() { return std::string(SLOTS_FIXTURES_DIR) + "/model/zero-bet"; }

// Editor mode is left as the environment sets it up, so the call must return with ran false and
// must not touch the purse. The odd amount of 123 coins would show a purse that had been refilled
// or played.
TEST(MoneyTestTest, OutsideEditorModeNothingHappens) {
    ModelTestEnv env(slots::test::toolsFixture());
    GameUser* user = env.user();
    user->setCoinsCount(123);
    MoneyTestReport report = testRunningOutMoney(user, 10);
    EXPECT_FALSE(report.ran);
    EXPECT_EQ(user->getCoinsCount(), 123);
}

TEST(MoneyTestTest, PlaysANewPurseUntilTheCoinsRunOut) {
    ModelTestEnv env(slots::test::toolsFixture());
    GameUser* user = env.user();  // the save data brings its own switches: editor mode after it
    AppSetting::currentAppSetting()->setIsEditerModeOn(true);
    // One coin and level 7 are set so that the first row can prove they were replaced: neither
    // would give the opening bet of 50 checked at the end.
    user->setCoinsCount(1);
    user->setLevel(7);
    MoneyTestReport report = testRunningOutMoney(user, kMoneyTestSpinCap, {}, 7);
    ASSERT_TRUE(report.ran);
    EXPECT_FALSE(report.capped);
    EXPECT_TRUE(report.written);
    // The run ends when the coins no longer cover the current bet, which can leave some coins
    // over, so the check is against the bet and not against 0.
    EXPECT_LT(user->getCoinsCount(), user->getCurrentBet());  // out of coins at the end
    std::vector<std::string> lines = linesOf(report.file);
    // One header line plus one row per spin. It is an ASSERT because the rows are indexed right
    // after it.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(report.spins) + 1);
    EXPECT_EQ(lines[0], "Spin,Bet,Win,Coins,Result,Exp,Level,Remark");
    // Rows are numbered on across the writes, and each has all eight fields.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("Spin " + std::to_string(i) + ",", 0), 0u) << lines[i];
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 7) << lines[i];
    }
    EXPECT_EQ(lines[1].substr(0, 10), "Spin 1,50,");  // the new purse at level 1's highest bet
}

TEST(MoneyTestTest, StopsAtTheCapWhenTheCoinsNeverRunOut) {
    ModelTestEnv env({zeroBet(), slots::test::toolsFixture()});  // every bet is 0
    GameUser* user = env.user();
    AppSetting::currentAppSetting()->setIsEditerModeOn(true);
    // With bets of 0 the purse can't drop below the bet, so only the cap of 25 ends this run.
    MoneyTestReport report = testRunningOutMoney(user, 25, {}, 10);
    ASSERT_TRUE(report.ran);
    EXPECT_TRUE(report.capped);
    EXPECT_EQ(report.spins, 25);
    std::vector<std::string> lines = linesOf(report.file);
    // 27 lines are the header, 25 spin rows and the closing remark about the cap. The header takes
    // index 0, so index 25 is spin 25 and the remark is last.
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[25].rfind("Spin 25,", 0), 0u);
    EXPECT_NE(lines.back().find("Capped after 25 spins"), std::string::npos) << lines.back();
}

TEST(LevelupTest, ProjectsSpinsAndCoinsPerLevelAndPutsTheLevelBack) {
    ModelTestEnv env(slots::test::toolsFixture());
    GameUser* user = env.user();
    // Level 4 with 99 experience is a state the projection would not leave by chance, so finding
    // both again after resetLevelInfo shows that they were kept and restored.
    user->setLevel(4);
    user->setCurrentLevelExp(99);
    LevelupReport report;
    engine::Dictionary* projection = testLevelup(user, 12, &report);
    ASSERT_EQ(report.levels.size(), 12u);
    GameConfig* config = GameConfig::sharedGameConfig();
    for (const LevelProjection& p : report.levels) {
        EXPECT_GT(p.expPerSpin, p.maxBet);  // the bet plus its diamonds
        // The expected figures are worked out again from the config and the row's own fields, so
        // this check survives a change of the level table. The literal rows further down do not.
        EXPECT_EQ(p.spins, config->getLevelExp(p.level) / p.expPerSpin);
        EXPECT_EQ(p.money, p.spins * p.maxBet);
    }
    EXPECT_EQ(static_cast<engine::Array*>(projection->objectForKey("LevelupExpecet"))->count(), 12u);
    EXPECT_EQ(static_cast<engine::Array*>(projection->objectForKey("LevelupTest"))->count(), 0u);
    std::vector<std::string> lines = linesOf(report.file);
    // 14 lines are the header, a fixed row of zeros for level 1 and the 12 projected levels.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "Level,SpinCount,MoneyCount, MaxBet,ExpRequired");
    EXPECT_EQ(lines[1], "1,0,0,20,0");
    std::ostringstream second;
    // A file row names the level reached, while a projection describes the level being played. So
    // levels[0] fills the row of level 2, one step further on.
    second << "2, " << report.levels[0].spins << ", " << report.levels[0].money << ", 50, 500";
    EXPECT_EQ(lines[2], second.str());
    // The projection works on the user itself, so putting the level back is a separate call that
    // has to follow it.
    resetLevelInfo(user);
    EXPECT_EQ(user->getLevel(), 4);
    EXPECT_EQ(user->getCurrentLevelExp(), 99);
}

TEST(LevelupTest, LevelsThatEarnNothingPerSpinAreLeftOut) {
    ModelTestEnv env({zeroBet(), slots::test::toolsFixture()});
    LevelupReport report;
    testLevelup(env.user(), 5, &report);
    EXPECT_TRUE(report.levels.empty());
    // The zero bet earns no experience, and dividing by it would give no usable spin count. Each
    // of the five levels is therefore listed as skipped, and the file keeps just its header and
    // the level 1 row.
    EXPECT_EQ(report.skipped, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(linesOf(report.file).size(), 2u);
}

}  // namespace
