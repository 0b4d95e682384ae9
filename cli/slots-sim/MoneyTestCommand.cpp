// slots-sim money-test: plays from a new player's purse until the coins run out, logging every
// spin to a CSV file in the data folder.

#include <ostream>

#include "cli/slots-sim/Commands.h"
#include "cli/slots-sim/DesignerSession.h"
#include "cli/slots-sim/Progress.h"
#include "tools/GameUserTester.h"

namespace slots::sim {

namespace {
constexpr const char* kName = "money-test";
}

// Refused arguments return 2 before anything is set up; a session that cannot open or a file that
// cannot be written returns 1.
int runMoneyTestCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    CommonOptions common;
    // The default is also the upper limit of --cap, so the option can only shorten a run.
    long long cap = tools::kMoneyTestSpinCap;
    if (!parseDesignerArgs(args, {{"--cap", true}}, &options, &common, &error) ||
        !options.integer("--cap", 1, tools::kMoneyTestSpinCap, &cap, &error))
        return fail(err, kName, error, 2);
    // A folder the session made itself would be removed at the end, and the spin log with it.
    if (common.dataDir.empty()) return fail(err, kName, "--data-dir is required (the CSV file is written there)", 2);
    if (common.machine != 0)
        return fail(err, kName, "the test follows the game's own path: it starts on machine 0 and moves to machine 1 at level 10",
                    2);

    DesignerSession session;
    if (!session.open(common, &error)) return fail(err, kName, error, 1);
    tools::MoneyTestReport result;
    {
        // The bar lives in a block of its own, so it is gone before an error or the report is
        // printed.
        ProgressBar bar("money-test");
        // Progress is measured against the cap, not against the unknown moment the coins run out:
        // 250 spins of a cap of 1000 show a quarter, and a run that goes broke ends there. The cap
        // is at least 1, so the division is defined.
        result = tools::testRunningOutMoney(
            session.user(), cap, [&](long long spins) { bar.update(static_cast<double>(spins) / static_cast<double>(cap)); });
    }
    if (!result.written) return fail(err, kName, "Write failed: " + result.file, 1);

    Report report;
    Section& s =
        report.add("moneyTest", result.capped ? "Running out of money: capped, the coins never ran out" : "Running out of money");
    // The label carries the cap in use, so the yes or no beside it can be read without the command
    // line.
    s.field("spins", "spins played", Cell::whole(result.spins))
        .field("capped", "stopped by the cap of " + std::to_string(cap) + " spins", Cell::flag(result.capped))
        .field("level", "level reached", Cell::whole(result.level))
        .field("coins", "coins left", Cell::whole(result.coins))
        .field("machine", "machine at the end", Cell::whole(result.machine))
        .field("file", "file", Cell::words(result.file));
    session.addStrips(&report);
    report.print(common.format, out);
    return 0;
}

}  // namespace slots::sim
