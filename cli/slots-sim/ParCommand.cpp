// slots-sim par: the PAR sheet of a machine: the designers' expected-return figures beside the
// exact ones (return split, hit frequency, volatility, tiers, win distribution).

#include <ostream>

#include "cli/slots-sim/Commands.h"
#include "cli/slots-sim/DesignerSession.h"
#include "cli/slots-sim/Figures.h"
#include "cli/slots-sim/Progress.h"
#include "tools/DistributionPlot.h"
#include "tools/ExactEngine.h"
#include "tools/ParallelChunks.h"
#include "tools/SlotsExpectedReturn.h"

namespace slots::sim {

namespace {

constexpr const char* kName = "par";

// The total, the symbol table and the other figures here are read from one object built on the
// live machine, while the exact sections work from the compiled machine; the two can therefore be
// compared side by side. The total is asked for first, though it is printed near the end of the
// section.
void addDesignersFigures(Report* report, Slots* slots) {
    tools::SlotsExpectedReturn expected(slots);
    const double total = expected.getSlotsExpectedReturn();
    // The reference points into the report's vector of sections, so this section must be filled
    // before the next add, which may move the vector's storage.
    Section& designers = report->add("designers", "Expected return, the designers' figures");
    // The two bonus rows come from the same call and differ just in its second argument: 1 for the
    // probability, 2 for the return.
    designers.field("symbolReturn", "line return (bets per spin)", Cell::number(expected.getSymbolExpectedReturn(), 8))
        .field("scatterReturn", "free spins per spin", Cell::number(expected.getScatterExpectedReturn(), 8))
        .field("diamondReturn", "diamonds per spin", Cell::number(expected.getDiamondExpectedReturn(), 8))
        .field("bonusProbability", "bonus game probability", Cell::number(expected.probability(kSymbolBonus, 1), 8))
        .field("bonusReturn", "bonus return (bets per spin)", Cell::number(expected.probability(kSymbolBonus, 2), 8))
        .field("expectedReturn", "expected return (lines + free spins)", Cell::number(total, 8))
        .field("combinations", "total combinations", Cell::whole(expected.getTotalCombination()));

    Section& symbols = report->add("symbols", "Return by symbol (bets per spin)");
    symbols.columns = {{"symbol", "SYMBOL"},    {"five", "5 IN A ROW"}, {"four", "4 IN A ROW"},
                       {"three", "3 IN A ROW"}, {"two", "2 IN A ROW"},  {"total", "TOTAL"}};
    // Cells are matched to columns by position: ret[0] to ret[3] must stay in the order five,
    // four, three, two of the column list above.
    for (const tools::SymbolReturnRow& row : tools::symbolReturnTable(expected))
        symbols.rows.push_back({Cell::whole(row.symbolType), Cell::number(row.ret[0], 6), Cell::number(row.ret[1], 6),
                                Cell::number(row.ret[2], 6), Cell::number(row.ret[3], 6), Cell::number(row.total, 6)});
}

}  // namespace

// Hands 2 to fail for bad arguments and 1 for a machine, compile or plot failure. The report is
// gathered in memory and printed last, so a run that fails on the way leaves no partial sheet on
// out.
int runParCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    CommonOptions common;
    int threads = tools::defaultThreads();
    // The chain stops at the first failure, so error holds that reason. An absent --threads leaves
    // the default set above.
    if (!parseDesignerArgs(args, {{"--threads", true}, {"--plot", true}}, &options, &common, &error) ||
        !options.integer("--threads", 1, 1024, &threads, &error))
        return fail(err, kName, error, 2);

    DesignerSession session;
    if (!session.open(common, &error)) return fail(err, kName, error, 1);
    std::unique_ptr<tools::CompiledMachine> machine = session.compile(&error);
    if (!machine) return fail(err, kName, error, 1);
    const tools::BonusModel bonus = session.bonus();

    Report report;
    addMachineSection(&report, *machine, common.seed);
    addDesignersFigures(&report, session.machine());

    // Declared outside the block so that the result outlives the progress bar. The bar's
    // destructor ends its line at the closing brace, before an error message or the report can
    // follow it on the terminal.
    tools::ExactDistribution exact;
    {
        ProgressBar bar("exact");
        exact = tools::exactDistribution(*machine, bonus, threads, [&](double done) { bar.update(done); });
    }
    const tools::ExactMean& mean = exact.mean;
    Section& ret = report.add("return", "Return per paid spin (exact; free spins valued at the machine's return)");
    ret.field("lines", "lines", Cell::percent(mean.lineReturn))
        .field("freeSpins", "free spins", Cell::percent(mean.freeSpinReturn))
        .field("bonusGames", "bonus games", Cell::percent(mean.bonusReturn))
        .field("total", "total return", Cell::percent(mean.totalReturn))
        .field("bonusValue", "bonus game worth (bets)", Cell::number(mean.bonusValue, 4))
        .field("bonusValueReported", "bonus game worth, the game's own estimate", Cell::number(bonus.reportedExpectation(), 4))
        .field("diamondsPerSpin", "diamonds per spin (experience, not coins)", Cell::number(mean.diamondsPerSpin, 6));
    // This add may move the sections, so ret must not be used from here on.
    Section& spread = report.add("volatility", "Spread of a paid spin's worth (bets)");
    spread.field("variance", "variance", Cell::number(exact.variance, 4))
        .field("standardDeviation", "standard deviation", Cell::number(exact.standardDeviation, 4))
        .field("volatilityIndex", "volatility index (1.96 sd)", Cell::number(exact.volatilityIndex, 4));
    addSpinCountSections(&report, exact.counts);
    session.addStrips(&report);

    // Drawn before the report is printed, so a plot that cannot be drawn ends the command with an
    // error and no sheet.
    if (options.has("--plot")) {
        std::vector<tools::PlotBar> bars;
        // Each bar is the bucket's share of the counted spins: 250 of 1,000 gives 0.25. The casts
        // make this a floating-point division.
        for (int b = 0; b < tools::kBucketCount; ++b)
            bars.push_back({tools::bucketLabel(b), static_cast<double>(exact.counts.buckets[static_cast<std::size_t>(b)]) /
                                                       static_cast<double>(exact.counts.spins)});
        char title[160];
        std::snprintf(title, sizeof title, "Machine %d: line win per spin (return %.2f %%, hit frequency %.2f %%)",
                      machine->machineIndex(), mean.totalReturn * 100.0,
                      100.0 * static_cast<double>(exact.counts.hits) / static_cast<double>(exact.counts.spins));
        // The outcome is kept first so that the plot resources are released after a failed drawing
        // as well as a good one.
        const bool drawn = tools::plotDistribution(title, bars, options.text("--plot"), &error);
        tools::releasePlotResources();
        if (!drawn) return fail(err, kName, error, 1);
    }
    report.print(common.format, out);
    return 0;
}

}  // namespace slots::sim
