// slots-sim designed: designed results of win control found by simulation, as the event
// editor asks for them (testWinningDetails).

#include <ostream>

#include "cli/slots-sim/Commands.h"
#include "cli/slots-sim/DesignerSession.h"
#include "config/ConfigUtil.h"
#include "tools/DesignedResults.h"
#include "tools/SlotsTester.h"

namespace slots::sim {

namespace {
constexpr const char* kName = "designed";
}

// Exit code 2 stands for arguments refused before a session exists, 1 for a session that cannot
// open or a search that comes up short, and 0 for a printed report.
int runDesignedCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    CommonOptions common;
    double minRate = 0.0, maxRate = 0.0;
    int scatters = 0, bonusSymbols = 0, count = 1;
    if (!parseDesignerArgs(args, {{"--min", true}, {"--max", true}, {"--scatters", true}, {"--bonus", true}, {"--count", true}},
                           &options, &common, &error) ||
        !options.real("--min", 0.0, 1e6, &minRate, &error) || !options.real("--max", 0.0, 1e6, &maxRate, &error) ||
        !options.integer("--scatters", 0, 50, &scatters, &error) || !options.integer("--bonus", 0, 50, &bonusSymbols, &error) ||
        !options.integer("--count", 1, 10000, &count, &error))
        return fail(err, kName, error, 2);
    // Each bound was only checked against its own range so far. A bound that is not given stays 0,
    // so --min 2 without --max stops here because 2 is above 0, while equal bounds pass.
    if (minRate > maxRate) return fail(err, kName, "--min is above --max", 2);

    DesignerSession session;
    if (!session.open(common, &error)) return fail(err, kName, error, 1);
    Slots* slots = session.machine();
    // The rates were parsed and compared as doubles and are narrowed to float only for this call.
    engine::Array* results =
        tools::testWinningDetails(slots, static_cast<float>(minRate), static_cast<float>(maxRate), scatters, bonusSymbols, count);
    // A null result is reported as too few designs found, so the command prints either a full
    // report or none at all.
    if (!results)
        return fail(err, kName,
                    std::to_string(tools::kDesignedResultSpins) + " spins gave fewer than " + std::to_string(count) +
                        " results paying " + std::to_string(minRate) + " to " + std::to_string(maxRate) + " bets with " +
                        std::to_string(scatters) + " scatters and " + std::to_string(bonusSymbols) + " bonus symbols",
                    1);

    Report report;
    Section& section = report.add("designed", "Designed results (cells per reel from the topmost hidden one)");
    section.columns = {{"winRate", "rate"}, {"scatters", "scatters"}, {"bonus", "bonus"},
                       {"whole", "whole"},  {"reel0", "reel 1"},      {"reel1", "reel 2"},
                       {"reel2", "reel 3"}, {"reel3", "reel 4"},      {"reel4", "reel 5"}};
    for (engine::Ref* item : *results) {
        auto* design = static_cast<engine::Dictionary*>(item);
        engine::Array* reels = arrayAtPath(design, "WinningReels", nullptr);
        // WinRate is read as a string and passed on as words, so no number formatting is applied
        // to it here.
        std::vector<Cell> row{Cell::words(stringAtPath(design, "WinRate", "")->getString()),
                              Cell::whole(intAtPath(design, "ScatterSymbolCount", 0)),
                              Cell::whole(intAtPath(design, "BonusSymbolCount", 0)),
                              Cell::flag(tools::designedReelsAreWhole(slots, reels))};
        // Adds one list per reel even when the design has no reels or a column is not an array.
        // Such a reel gets an empty list, which keeps the row at nine cells, four figures and five
        // reels, in step with the nine columns.
        for (int k = 0; k < kReelCount; ++k) {
            std::vector<int> cells;
            if (auto* column = reels ? dynamic_cast<engine::Array*>(reels->objectAtIndex(static_cast<std::size_t>(k))) : nullptr)
                for (engine::Ref* cell : *column) cells.push_back(configvalue::toInt(cell, 0));
            row.push_back(Cell::list(cells));
        }
        section.rows.push_back(row);
    }
    // The strips go last, so the cells of a design can be compared with the reels they were drawn
    // for.
    session.addStrips(&report);
    report.print(common.format, out);
    return 0;
}

}  // namespace slots::sim
