// slots-sim wincontrol: writes the win-control Event and Result lists of the situations a
// recipe names, with designed results found by simulation on every playable machine.

#include <fstream>
#include <ostream>
#include <sstream>

#include "cli/slots-sim/Commands.h"
#include "cli/slots-sim/DesignerSession.h"
#include "cli/slots-sim/Progress.h"
#include "config/GameConfig.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Plist.h"
#include "tools/WinControlRecipe.h"

namespace slots::sim {

namespace {
constexpr const char* kName = "wincontrol";
}

// Bad arguments and a recipe that cannot be read or parsed fail with code 2; a failed session,
// search or write fails with 1. The recipe is parsed before the session opens, so a mistake in it
// is reported without that work.
int runWinControlCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    CommonOptions common;
    if (!parseDesignerArgs(args, {{"--recipe", true}, {"--out", true}}, &options, &common, &error))
        return fail(err, kName, error, 2);
    if (!options.has("--recipe") || !options.has("--out")) return fail(err, kName, "--recipe FILE and --out DIR are required", 2);
    std::ifstream file(options.text("--recipe"));
    if (!file) return fail(err, kName, "cannot read the recipe '" + options.text("--recipe") + "'", 2);
    std::stringstream text;
    text << file.rdbuf();
    tools::WinControlRecipe recipe;
    if (!tools::parseWinControlRecipe(text.str(), &recipe, &error))
        return fail(err, kName, options.text("--recipe") + ": " + error, 2);

    DesignerSession session;
    if (!session.open(common, &error)) return fail(err, kName, error, 1);
    // A recipe that names no machines means all of them: indexes 0 to getSlotsCount() - 1.
    std::vector<int> machines = recipe.machines;
    if (machines.empty())
        for (int m = 0; m < GameConfig::sharedGameConfig()->getSlotsCount(); ++m) machines.push_back(m);
    std::vector<tools::WinControlLists> lists;
    // The callback below can only answer null, so the reason a machine could not be chosen is kept
    // here, apart from the builder's own error.
    std::string chooseError;
    bool built = tools::buildWinControlLists(
        recipe, machines,
        [&](int machine) -> Slots* {
            // A machine is chosen only when it differs from the current one, so asking for the
            // same index again returns the session's machine as it stands.
            if (session.user()->getCurrentSlotsIndex() != machine && !session.chooseMachine(machine, &chooseError))
                return nullptr;
            return session.machine();
        },
        &lists, &error);
    // The session's reason is the more exact one and wins; the builder's text is used when no
    // machine choice failed.
    if (!built) return fail(err, kName, chooseError.empty() ? error : chooseError, 1);

    const std::string outDir = options.text("--out");
    Report report;
    Section& written = report.add("written", "Win-control lists written");
    written.columns = {{"situation", "situation"}, {"steps", "steps"}, {"results", "results"}, {"folder", "folder"}};
    for (const tools::WinControlLists& l : lists) {
        const std::string folder = outDir + "/" + l.situation;
        // The && and || chain stops at the first failure. Folders written for earlier situations
        // stay on disk, and no report is printed.
        if (!engine::FileUtils::createDirectory(folder) || !engine::plist::writeToFile(l.event, folder + "/Event.plist") ||
            !engine::plist::writeToFile(l.results, folder + "/Result.plist"))
            return fail(err, kName, "cannot write the lists into '" + folder + "'", 1);
        // When "Table" is absent or not an array the cast gives null, and the row shows 0 steps.
        auto* table = dynamic_cast<engine::Array*>(l.event->objectForKey("Table"));
        written.rows.push_back({Cell::words(l.situation), Cell::whole(table ? static_cast<long long>(table->count()) : 0),
                                Cell::whole(static_cast<long long>(l.results->count())), Cell::words(folder)});
    }
    session.addStrips(&report);
    report.print(common.format, out);
    return 0;
}

}  // namespace slots::sim
