// slots-sim debug-spin: the machine's own simulation, as the designers' simulation screen runs
// it, with its captions and figures.

#include <cstdlib>
#include <ostream>

#include "cli/slots-sim/Commands.h"
#include "cli/slots-sim/DesignerSession.h"
#include "cli/slots-sim/Progress.h"
#include "config/ConfigUtil.h"
#include "tools/SlotsTester.h"

namespace slots::sim {

namespace {
constexpr const char* kName = "debug-spin";
constexpr int kDefaultSpins = 10000;

long long countOf(const engine::Dictionary* result, const char* key) {
    return std::strtoll(stringAtPath(result, key, "0")->getCString(), nullptr, 10);
}
}  // namespace

int runDebugSpinCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    CommonOptions common;
    int spins = kDefaultSpins;
    int runs = 1;
    if (!parseDesignerArgs(args, {{"--spins", true}, {"--runs", true}}, &options, &common, &error) ||
        !options.integer("--spins", 1, 1000000000, &spins, &error) || !options.integer("--runs", 1, 1000000, &runs, &error))
        return fail(err, kName, error, 2);

    DesignerSession session;
    if (!session.open(common, &error)) return fail(err, kName, error, 1);
    Slots* slots = session.machine();
    {
        // The first run starts the totals afresh; later ones add to them, as the screen's test
        // button does after its retest button.
        ProgressBar bar("debug-spin");
        for (int run = 0; run < runs; ++run) {
            tools::debugSpin(slots, spins, run == 0);
            bar.update(static_cast<double>(run + 1) / runs);
        }
    }
    engine::Dictionary* result = tools::testingResultOf(slots);
    if (common.format == OutputFormat::Text) {
        out << tools::formatTestingResult(result);
    }
    Report report;
    Section& figures = report.add("testingResult", "");
    for (const tools::TestingCaption& c : tools::testingCaptions())
        figures.field(c.key, c.caption,
                      c.rate ? Cell::number(doubleAtPath(result, c.key, 0.0), 8) : Cell::whole(countOf(result, c.key)));
    for (const char* key : {"freeSpinWinCount", "diamondCount", "bonusWinCount"})
        figures.field(key, key, Cell::whole(countOf(result, key)));
    Section& tally = report.add("lineWins", "Line wins of the last run by symbol");
    tally.columns = {{"symbol", "symbol"}, {"five", "5"}, {"four", "4"}, {"three", "3"}, {"two", "2"}};
    for (int s = kSymbolWild; s <= kSymbolRegularLast; ++s) {
        std::vector<Cell> row{Cell::whole(s)};
        for (int column = 0; column < 4; ++column) row.push_back(Cell::whole(slots->getLineWinTally(s, column)));
        tally.rows.push_back(row);
    }
    session.addStrips(&report);
    if (common.format == OutputFormat::Text) {
        // The listing above already holds the figures.
        report.sections.erase(report.sections.begin());
        out << "\n";
    }
    report.print(common.format, out);
    return 0;
}

}  // namespace slots::sim
