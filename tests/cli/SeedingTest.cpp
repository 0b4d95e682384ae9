// Unseeded play draws from the system's entropy: two launches in the same (fake) second play
// differently, and the seed each one reports repeats its run.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

struct Play {
    int code = -1;
    std::string seed;    // what the run reported, "" if nothing
    std::string ledger;  // the rest of its output
};

Play play(const std::vector<std::string>& extra, const std::vector<std::string>& env) {
    slots::test::TempDir data;
    std::vector<std::string> argv = {std::string(SLOTS_BINARY_DIR) + "/cli/slots-sim/slots-sim", "play", "--machine", "0",
                                     "--spins", "300", "--data-dir", data.path()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    slots::test::ChildRun run = slots::test::runChild(argv, env);
    Play out{run.code, "", run.out};
    if (run.out.rfind("seed ", 0) == 0) {
        std::size_t end = run.out.find('\n');
        out.seed = run.out.substr(5, end - 5);
        out.ledger = run.out.substr(end + 1);
    }
    return out;
}

TEST(Seeding, TwoLaunchesInTheSameSecondPlayDifferentlyAndTheReportedSeedRepeats) {
    ASSERT_FALSE(slots::test::fakeTimeLibrary().empty()) << "libfaketime is missing (Debian package faketime)";
    auto sameSecond = slots::test::fakeTimeEnvironment("@2026-06-10 12:00:00");
    Play first = play({}, sameSecond);
    Play second = play({}, sameSecond);
    ASSERT_EQ(first.code, 0) << first.ledger;
    ASSERT_EQ(second.code, 0) << second.ledger;
    ASSERT_FALSE(first.seed.empty()) << first.ledger;
    EXPECT_NE(first.seed, second.seed);
    EXPECT_NE(first.ledger, second.ledger);

    Play replay = play({"--seed", first.seed}, {});
    ASSERT_EQ(replay.code, 0);
    EXPECT_EQ(replay.seed, "");  // a seeded run has nothing to report
    EXPECT_EQ(replay.ledger, first.ledger);
}

}  // namespace
