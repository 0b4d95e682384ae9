// slots-sim simulate: a long Monte Carlo run of paid spins with their free spins and bonus games
// played, on per-chunk streams split from the seed (the same figures at any thread count).

#include <cstdio>
#include <ostream>

#include "cli/slots-sim/Commands.h"
#include "cli/slots-sim/DesignerSession.h"
#include "cli/slots-sim/Figures.h"
#include "cli/slots-sim/Progress.h"
#include "tools/ExactEngine.h"
#include "tools/MonteCarlo.h"
#include "tools/ParallelChunks.h"

namespace slots::sim {

namespace {
constexpr const char* kName = "simulate";
constexpr long long kDefaultSpins = 10000000;
}  // namespace

// Runs the simulation, then sets its estimate beside the exact mean of the same compiled machine
// and bonus model, so both describe the same game.
int runSimulateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    CommonOptions common;
    long long spins = kDefaultSpins;
    int threads = tools::defaultThreads();
    // Bad arguments end here with code 2, before a machine is opened. Options left out keep the
    // defaults set above, and the lower bound of 1 keeps the requested spins above zero.
    if (!parseDesignerArgs(args, {{"--spins", true}, {"--threads", true}, {"--count-free-spins", false}}, &options, &common,
                           &error) ||
        !options.integer("--spins", 1, 1LL << 40, &spins, &error) || !options.integer("--threads", 1, 1024, &threads, &error))
        return fail(err, kName, error, 2);

    DesignerSession session;
    if (!session.open(common, &error)) return fail(err, kName, error, 1);
    std::unique_ptr<tools::CompiledMachine> machine = session.compile(&error);
    if (!machine) return fail(err, kName, error, 1);
    const tools::BonusModel bonus = session.bonus();

    tools::SimulationOptions run;
    run.spins = static_cast<std::uint64_t>(spins);
    run.threads = threads;
    run.seed = static_cast<std::uint64_t>(common.seed);
    // The switch is the inverse of the setting: giving --count-free-spins turns playing them off.
    run.playFreeSpins = !options.has("--count-free-spins");
    tools::SimulationResult result;
    {
        ProgressBar bar("simulate");
        // The callback holds the bar by reference and stays in run after the block has destroyed
        // the bar, so run must not be simulated again below.
        run.progress = [&](std::uint64_t done, std::uint64_t total) {
            bar.update(static_cast<double>(done) / static_cast<double>(total));
        };
        result = tools::simulate(*machine, bonus, run);
    }
    const tools::ExactMean exact = tools::exactMean(*machine, bonus);

    Report report;
    addMachineSection(&report, *machine, common.seed);
    const double paid = static_cast<double>(result.paidSpins);
    // Half the width of the interval: a mean of 0.95 and a half of 0.02 give 0.93 to 0.97. The
    // last row says yes for an exact return in that range, and then just when free spins were
    // played and the exact figure is bounded.
    const double mean = result.meanReturn(), half = result.confidenceHalfWidth();
    // A paidLineWin of 45,000 over 500 paid spins gives 45000 / 100 / 500 = 0.9, shown as 90.000
    // %.
    const double lines = static_cast<double>(result.paidLineWin) / 100.0 / paid;
    const double bonusGames = static_cast<double>(result.paidBonusWin) / 100.0 / paid;
    Section& s = report.add("return", run.playFreeSpins ? "Return per paid spin (free spins played out)"
                                                        : "Return per paid spin (free spins counted, not played)");
    // The free-spin share is not measured by itself but is what the mean leaves after lines and
    // bonus games: 0.95 - 0.70 - 0.05 = 0.20. The three shares thus add up to the total.
    s.field("paidSpins", "paid spins", Cell::whole(static_cast<long long>(result.paidSpins)))
        .field("spins", "spins played, free ones included", Cell::whole(static_cast<long long>(result.counts.spins)))
        .field("threads", "threads", Cell::whole(threads))
        .field("lines", "lines", Cell::percent(lines))
        .field("freeSpins", "free spins", Cell::percent(mean - lines - bonusGames))
        .field("bonusGames", "bonus games", Cell::percent(bonusGames))
        .field("total", "total return", Cell::percent(mean))
        .field("low", "95 % interval, low", Cell::percent(mean - half))
        .field("high", "95 % interval, high", Cell::percent(mean + half))
        .field("standardDeviation", "standard deviation of a paid spin (bets)", Cell::number(result.standardDeviation(), 4))
        .field("exact", "exact return", Cell::percent(exact.totalReturn))
        .field("exactWithinInterval", "exact return within the interval",
               Cell::flag(run.playFreeSpins && exact.bounded && exact.totalReturn >= mean - half &&
                          exact.totalReturn <= mean + half));
    // The row appears just when a series was cut. It must be added before the calls below, since
    // new sections may move the one s refers to.
    if (result.cappedSeries)
        s.field("cappedSeries", "free-spin series cut at 1,000,000 spins",
                Cell::whole(static_cast<long long>(result.cappedSeries)));
    addSpinCountSections(&report, result.counts);
    session.addStrips(&report);
    report.print(common.format, out);
    return 0;
}

}  // namespace slots::sim
