// Lists edited by hand (editor mode reads them from the writable folder) can hold what the
// shipped ones never do. Values that would turn the flow of coins around, or a bet no purse can
// pay, are refused with a log line naming the list and the key.

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "model/rules/Bet.h"
#include "tests/model/ModelTestEnv.h"
#include "tests/support/TempDir.h"

using slots::test::ModelTestEnv;

namespace {

// Checks that hand-edited property lists are screened when the model reads them. A test writes a
// list into a temporary folder, then builds an environment that names this folder ahead of the
// fixture content, and finally reads the bets or pays back and searches the captured log. The file
// is written before the environment exists, because the environment's constructor already runs the
// game configuration.
constexpr const char* kPlistHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n";

// The unlock level is fixed at 1, so the entries of a list differ only in their value.
std::string betEntry(long long value) {
    return "<dict><key>BetValue</key><string>" + std::to_string(value) + "</string><key>UnlockLevel</key><string>1</string></dict>";
}

class EditedListsTest : public ::testing::Test {
protected:
    // The nested folder must exist before a test writes Reward_0.plist, since ofstream creates
    // files but no directories. The sink is installed before the environment is built, so lines
    // logged during loading are caught too.
    void SetUp() override {
        ASSERT_TRUE(engine::FileUtils::createDirectory(edited.path() + "/GameConfig/Slots_0"));
        previous = engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    // The sink holds a pointer to this fixture, so the previous one has to be back before `lines`
    // is destroyed.
    void TearDown() override { engine::setLogSink(previous); }
    void write(const std::string& relative, const std::string& body) {
        std::ofstream(edited.path() + "/" + relative) << kPlistHead << body << "\n</plist>\n";
    }
    [[nodiscard]] bool logged(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    slots::test::TempDir edited;
    std::vector<std::string> lines;
    engine::LogSink previous;
};

TEST_F(EditedListsTest, BetsOfNothingOrPastThePurseAreLeftOut) {
    // Kept bets close up while the log counts places in the file from 1: 20 is entry 2 but ends at
    // index 0, and 50 is entry 5 but ends at index 1.
    write("GameConfig/Bet.plist",
          "<array>" + betEntry(-5) + betEntry(20) + betEntry(0) + betEntry(INT_MAX) + betEntry(50) + "</array>");
    ModelTestEnv env(std::vector<std::string>{edited.path(), ModelTestEnv::fixtureContent()});
    BetHandler* bets = BetHandler::getInstance();
    EXPECT_EQ(bets->getBetWithIndex(0)->getBetValue(), 20);
    EXPECT_EQ(bets->getBetWithIndex(1)->getBetValue(), 50);
    EXPECT_EQ(bets->getBetWithIndex(2)->getBetValue(), 50);  // the last one: nothing else was kept
    EXPECT_TRUE(logged("GameConfig/Bet.plist: entry 1: BetValue -5 refused")) << lines.size();
    EXPECT_TRUE(logged("GameConfig/Bet.plist: entry 3: BetValue 0 refused"));
    EXPECT_TRUE(logged("GameConfig/Bet.plist: entry 4: BetValue 2147483647 refused"));
}

TEST_F(EditedListsTest, NegativePaysAreRefused) {
    // Symbol 5 has one bad pay and one good one, which shows that a refusal drops a single key and
    // not the whole symbol.
    write("GameConfig/Slots_0/Reward_0.plist",
          "<dict><key>5</key><dict><key>3</key><string>-400</string><key>4</key><string>300</string></dict>"
          "<key>2</key><dict><key>3</key><string>-10</string></dict></dict>");
    ModelTestEnv env(std::vector<std::string>{edited.path(), ModelTestEnv::fixtureContent()});
    Slots* slots = env.chooseMachine(0);
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->getReward(5, 3), nullptr);
    ASSERT_NE(slots->getReward(5, 4), nullptr);
    EXPECT_EQ(slots->getReward(5, 4)->getRewardCount(), 300);
    EXPECT_EQ(slots->getReward(2, 3), nullptr);  // no negative free spins either
    EXPECT_TRUE(logged("GameConfig/Slots_0/Reward_0.plist: symbol 5, key 3: reward -400 refused"));
    EXPECT_TRUE(logged("GameConfig/Slots_0/Reward_0.plist: symbol 2, key 3: reward -10 refused"));
}

}  // namespace
