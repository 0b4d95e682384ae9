// slots-sim play run as a program: the ledger, continuing a saved profile, bad input.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "tests/cli/SlotsSimRun.h"
#include "tests/support/TempDir.h"

namespace {

using slots::test::SimRun;

SimRun simulate(const std::string& args) { return slots::test::runSlotsSim(args); }

long long field(const std::string& json, const std::string& name) {
    auto at = json.find("\"" + name + "\": ");
    return at == std::string::npos ? -1 : std::stoll(json.substr(at + name.size() + 4));
}

TEST(SlotsSimTest, PlayBalancesAndContinuesTheSavedProfile) {
    slots::test::TempDir dir;
    for (int machine : {0, 1}) {
        // Machine 1 unlocks at level 10; designers play it from a new profile with --unlock.
        SimRun first =
            simulate("play --json --unlock --spins 150 --seed 4 --machine " + std::to_string(machine) + " --data-dir " + dir.path());
        ASSERT_EQ(first.code, 0) << first.out;
        EXPECT_NE(first.out.find("\"balanced\": true"), std::string::npos) << first.out;
        EXPECT_GE(field(first.out, "spins"), 150);
        SimRun second =
            simulate("play --json --unlock --spins=50 --seed=5 --machine=" + std::to_string(machine) + " --data-dir=" + dir.path());
        ASSERT_EQ(second.code, 0) << second.out;
        EXPECT_EQ(field(second.out, "coinsAtStart"), field(first.out, "coinsAtEnd"));
    }
    SimRun text = simulate("play --spins 10 --data-dir " + dir.path());
    EXPECT_EQ(text.code, 0);
    EXPECT_NE(text.out.find("ledger balances"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find('\r'), std::string::npos);  // no progress bar off a terminal
}

TEST(SlotsSimTest, BadInputIsRefusedWithWhatIsWrong) {
    slots::test::TempDir dir;
    const std::string data = " --data-dir " + dir.path();
    struct Case {
        std::string args;
        int code;
        std::string message;  // part of what it says
    };
    const Case cases[] = {
        {"", 2, "usage"},
        {"frobnicate", 2, "unknown command"},
        {"play --spins 10", 2, "--data-dir is required"},
        {"play" + data + " --spins many", 2, "--spins wants a whole number"},
        {"play" + data + " --machine", 2, "missing value after --machine"},
        {"play" + data + " --bogus 1", 2, "unknown option --bogus"},
        {"play" + data + " --json=yes", 2, "--json takes no value"},
        {"play" + data + " --seed 99999999999999999999", 2, "--seed wants a whole number"},
        {"play" + data + " --machine 9 --spins 1", 1, "the content has no such machine"},
        // The coming-soon machine has no reels; machine 1 waits for level 10.
        {"play" + data + " --machine 2 --spins 1 --unlock", 1, "machine 2 cannot be played: it is coming soon"},
        {"play" + data + " --machine 1 --spins 1", 1, "machine 1 unlocks at level 10 and the player is level 1 (--unlock"},
        {"par --machine=7", 1, "machine 7 is not playable"},
        {"help", 0, "commands:"},
    };
    for (const auto& c : cases) {
        SimRun run = slots::test::runSlotsSim(c.args, true);
        EXPECT_EQ(run.code, c.code) << c.args;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.args << ": " << run.out;
    }
}

TEST(SlotsSimTest, HelpListsEachCommandAndTheCommonOptionsOnce) {
    const std::string help = simulate("help").out;
    auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = help.find(text); at != std::string::npos; at = help.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("--event N"), 1u) << help;
    EXPECT_EQ(count("\n  wincontrol  "), 1u) << help;
    EXPECT_EQ(count("\n  play  "), 1u) << help;
    // One command's help still lists the common options it takes.
    EXPECT_NE(simulate("par --help").out.find("--event N"), std::string::npos);
    EXPECT_EQ(simulate("play --help").out.find("--event N"), std::string::npos);
}

}  // namespace
