// slots-sim levelup: the level-up projection (spins and coins each level takes at its maximum
// bet) with its CSV file in the data folder.

#include <ostream>

#include "cli/slots-sim/Commands.h"
#include "cli/slots-sim/DesignerSession.h"
#include "tools/GameUserTester.h"

namespace slots::sim {

namespace {
constexpr const char* kName = "levelup";
constexpr int kDefaultMaxLevel = 170;  // what the projection chart asks for
}  // namespace

// The projection itself is made and written to disk by testLevelup; this command checks the
// arguments, restores the player's level and repeats the figures as a report.
int runLevelupCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    CommonOptions common;
    int maxLevel = kDefaultMaxLevel;
    if (!parseDesignerArgs(args, {{"--max-level", true}}, &options, &common, &error) ||
        !options.integer("--max-level", 1, 10000, &maxLevel, &error))
        return fail(err, kName, error, 2);
    // Without this check the session would use a temporary folder and delete it on the way out,
    // together with the CSV file.
    if (common.dataDir.empty()) return fail(err, kName, "--data-dir is required (levelup.csv is written there)", 2);
    // Zero is also the default, so an explicit --machine 0 is accepted just like leaving the
    // option out.
    if (common.machine != 0)
        return fail(err, kName, "the projection follows the game's own path: machine 0 up to level 10, then machine 1", 2);

    DesignerSession session;
    if (!session.open(common, &error)) return fail(err, kName, error, 1);
    tools::LevelupReport projection;
    tools::testLevelup(session.user(), maxLevel, &projection);
    // Comes before the check for a failed write, so the level information is reset on both ways
    // out.
    tools::resetLevelInfo(session.user());
    if (!projection.written) return fail(err, kName, "cannot write " + projection.file, 1);

    Report report;
    Section& s = report.add("levelup", "Level-up projection at the maximum bet of each level");
    s.field("file", "file", Cell::words(projection.file));
    // The field appears only when some level was left out, so readers of the JSON or CSV must not
    // count on it being there.
    if (!projection.skipped.empty()) {
        std::vector<int> skipped(projection.skipped.begin(), projection.skipped.end());
        s.field("skipped", "levels left out (no experience per spin)", Cell::list(skipped));
    }
    s.columns = {{"level", "level"}, {"maxBet", "max bet"},  {"expPerSpin", "exp per spin"},
                 {"spins", "spins"}, {"money", "coins bet"}, {"expRequired", "exp required"}};
    // One row per projected level, in the order the projection holds them.
    for (const tools::LevelProjection& p : projection.levels)
        s.rows.push_back({Cell::whole(p.level), Cell::whole(p.maxBet), Cell::whole(p.expPerSpin), Cell::whole(p.spins),
                          Cell::whole(p.money), Cell::whole(p.expRequired)});
    session.addStrips(&report);
    report.print(common.format, out);
    return 0;
}

}  // namespace slots::sim
