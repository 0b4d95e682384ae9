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

// Finds the quoted name followed by a colon and a space, then parses the number behind it. The 4
// added to the name's length covers the two quotes, the colon and the space: for spins the number
// starts 9 characters after the match. A missing field gives -1, and stoll stops at the first
// character that is not part of the number.
long long field(const std::string& json, const std::string& name) {
    auto at = json.find("\"" + name + "\": ");
    return at == std::string::npos ? -1 : std::stoll(json.substr(at + name.size() + 4));
}

TEST(SlotsSimTest, PlayBalancesAndContinuesTheSavedProfile) {
    slots::test::TempDir dir;
    for (int machine : {0, 1}) {
        SimRun first = simulate("play --json --spins 150 --seed 4 --machine " + std::to_string(machine) + " --data-dir " + dir.path());
        ASSERT_EQ(first.code, 0) << first.out;
        EXPECT_NE(first.out.find("\"balanced\": true"), std::string::npos) << first.out;
        EXPECT_GE(field(first.out, "spins"), 150);
        // The directory is created once outside the loop, so machine 1 also starts from the
        // profile machine 0 left behind.
        SimRun second = simulate("play --json --spins 50 --seed 5 --machine " + std::to_string(machine) + " --data-dir " + dir.path());
        ASSERT_EQ(second.code, 0) << second.out;
        EXPECT_EQ(field(second.out, "coinsAtStart"), field(first.out, "coinsAtEnd"));
    }
    SimRun text = simulate("play --spins 10 --data-dir " + dir.path());
    EXPECT_EQ(text.code, 0);
    EXPECT_NE(text.out.find("ledger balances"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find('\r'), std::string::npos);  // no progress bar off a terminal
}

TEST(SlotsSimTest, BadInputIsRefused) {
    slots::test::TempDir dir;
    struct Case {
        std::string args;
        int code;
    };
    // Code 2 answers a command line that cannot be used as written: no command, an unknown one, no
    // data directory, a count that is not a number, or an option without its value. Code 1 answers
    // a well-formed line whose machine cannot be played.
    const Case cases[] = {
        {"", 2},
        {"frobnicate", 2},
        {"play --spins 10", 2},
        {"play --data-dir " + dir.path() + " --spins many", 2},
        {"play --data-dir " + dir.path() + " --machine", 2},
        {"play --data-dir " + dir.path() + " --machine 9 --spins 1", 1},
        {"help", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(simulate(c.args).code, c.code) << c.args;
}

}  // namespace
