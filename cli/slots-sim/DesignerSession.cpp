/*
 * Sets up the process for a designer command and puts it back afterwards. The arguments become a
 * CommonOptions, from which open installs a host, prepares the configuration, sets up the player
 * and selects a machine through chooseMachine. From then on the accessors read the current machine
 * through the shared DataSource rather than from a copy kept here, so open must have succeeded
 * before they are used. The host bridge and the random generator are process-wide too. Impl
 * records how far the setup got, and the destructor undoes that much.
 */
#include "cli/slots-sim/DesignerSession.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "cli/slots-sim/SimSetup.h"
#include "config/AppSetting.h"
#include "config/GameConfig.h"
#include "engine/core/AutoreleasePool.h"
#include "kit/ProcessRandom.h"
#include "kit/VnHostMethods.h"
#include "model/data/DataSource.h"
#include "model/rules/SlotsHandler.h"
#include "platform/host/SimulatedHost.h"
#include "tools/SlotsTester.h"

namespace slots::sim {

namespace {

// The desktop host without the analytics log: a designer run of millions of spins would
// otherwise write a line per spin.
class DesignerHost : public slots::host::SimulatedHost {
public:
    using SimulatedHost::SimulatedHost;
    // Either match is enough to swallow a call, the helper class or the event name, and the caller
    // is still told it is done. The std::string wrappers make the comparison go by characters
    // instead of by pointer. Other calls reach the simulated host unchanged.
    vantorel::VnHostResult callStaticMethod(const vantorel::VnHostMethod& method, const vantorel::VnHostArgs& args) override {
        if (std::string(method.javaClass) == vantorel::hostmethod::kJniUmengHelperClass ||
            std::string(method.name) == "umengReportEvent")
            return vantorel::VnHostResult::done();
        return SimulatedHost::callStaticMethod(method, args);
    }
};

}  // namespace

// What the destructor needs in order to undo open. The host is owned here, while previousHost is
// only borrowed and goes back to the bridge. An empty temporaryDir means that the folder belongs
// to the caller and must not be deleted.
struct DesignerSession::Impl {
    std::unique_ptr<DesignerHost> host;
    vantorel::VnHostBridge* previousHost = nullptr;
    std::string temporaryDir;
    bool prepared = false;
    std::vector<int> machines;  // built, in order
};

// The command's own options follow the common ones. Options::parse keeps the last entry that
// matches, so an own option with the name of a common one would take its place.
std::vector<OptionInfo> commonOptionInfos(std::vector<OptionInfo> own) {
    std::vector<OptionInfo> all = {{"--machine", true}, {"--content", true}, {"--data-dir", true}, {"--seed", true},
                                     {"--event", true},   {"--json", false},   {"--csv", false}};
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

const char* commonUsage() {
    return "  --machine N      machine index (default 0)\n"
           "  --seed N         seed of the generator that shuffles the strips (default 1)\n"
           "  --content DIR    configuration lists to read instead of the shipped content\n"
           "  --data-dir DIR   the player's save folder (default: a temporary one)\n"
           "  --event N        win-control situation of the profile, 0 to 3 (default 0: none)\n"
           "  --json, --csv    print JSON or CSV instead of a table\n";
}

// Numeric options that are absent leave the defaults in out as they are. The checks at the end
// stop at the first bad value, so the error names that option.
bool readCommonOptions(const Options& options, CommonOptions* out, std::string* error) {
    if (options.has("--json") && options.has("--csv")) {
        *error = "--json and --csv exclude each other";
        return false;
    }
    out->format = options.has("--json") ? OutputFormat::Json : options.has("--csv") ? OutputFormat::Csv : OutputFormat::Text;
    // Folders are taken from where the command runs.
    auto absolute = [](const std::string& path) {
        // An empty path has to stay empty, because open reads an empty dataDir as a request for a
        // temporary folder. Run from /work, ../data becomes /data by text alone, without following
        // links.
        return path.empty() ? path : std::filesystem::absolute(path).lexically_normal().string();
    };
    out->contentDir = absolute(options.text("--content"));
    out->dataDir = absolute(options.text("--data-dir"));
    return options.integer("--machine", 0, 999, &out->machine, error) &&
           options.integer("--seed", -(1LL << 47), (1LL << 47) - 1, &out->seed, error) &&
           options.integer("--event", 0, 3, &out->event, error);
}

bool parseDesignerArgs(const std::vector<std::string>& args, std::vector<OptionInfo> own, Options* options, CommonOptions* common,
                       std::string* error) {
    // The values are read only once every argument has been recognised, so the error of a failed
    // parse is not overwritten.
    return options->parse(args, commonOptionInfos(std::move(own)), error) && readCommonOptions(*options, common, error);
}

DesignerSession::DesignerSession() : impl_(std::make_unique<Impl>()) {}

// The order matters. The simulation is released and the pool drained while the session's host is
// still installed, so anything they ask of a host still finds one. The folder goes last, when
// nothing here needs it any more.
DesignerSession::~DesignerSession() {
    tools::purgeDesignedResultCache();
    // Also runs after a preparation that failed halfway, since open sets the flag before it calls
    // prepareSimulation.
    if (impl_->prepared) releaseSimulation();
    engine::AutoreleasePool::drainMain();
    // Must happen before impl_ is destroyed, which follows this body; otherwise the bridge would
    // keep a pointer to a deleted host.
    if (impl_->host) vantorel::VnHostBridge::install(impl_->previousHost);
    if (!impl_->temporaryDir.empty()) {
        // With an error code, remove_all reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(impl_->temporaryDir, ec);
    }
}

// Call it once per session, as Impl has room for one host and one predecessor. A false return
// needs no cleanup by the caller, because the destructor undoes the steps already taken.
bool DesignerSession::open(const CommonOptions& options, std::string* error) {
    options_ = options;
    if (options_.dataDir.empty()) {
        // mkdtemp writes the chosen name over the six X characters in place, so it needs a
        // writable string, and the same string then holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "slots-sim-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            *error = "cannot make a temporary data folder";
            return false;
        }
        // Both are set together, so only a folder made here is ever removed; one given with
        // --data-dir leaves temporaryDir empty.
        impl_->temporaryDir = options_.dataDir = pattern;
    }
    slots::host::SimulatedHostOptions hostOptions;
    hostOptions.dataFolder = options_.dataDir;
    impl_->host = std::make_unique<DesignerHost>(hostOptions);
    // Installed ahead of prepareSimulation, so whatever the preparation asks of the host is
    // answered from this session's data folder.
    impl_->previousHost = vantorel::VnHostBridge::install(impl_->host.get());

    impl_->prepared = true;
    if (!prepareSimulation({options_.dataDir, options_.contentDir}, error)) return false;
    GameConfig* config = GameConfig::sharedGameConfig();
    const int machines = config->getSlotsCount();
    if (machines <= 0) {
        *error = "the content holds no playable machine (GameConfig/GameBase.plist)";
        return false;
    }
    // The option parser only limits the index to 0 to 999; the real limit is known once the
    // configuration is loaded. With two machines, index 2 is refused and the message offers 0 to
    // 1.
    if (options_.machine >= machines) {
        *error = "machine " + std::to_string(options_.machine) + " is not playable: the content has " + std::to_string(machines) +
                 " (0 to " + std::to_string(machines - 1) + ")";
        return false;
    }
    GameUser* player = DataSource::sharedDataSource()->getGameUser();
    // The designer tools run in editor mode, as they do in the game: tables the editors saved
    // in the data folder take precedence.
    AppSetting::currentAppSetting()->setIsEditerModeOn(true);
    player->setGameEvent(static_cast<GameEvent>(options_.event));
    vantorel::seedProcessRandom(static_cast<long>(options_.seed));
    return chooseMachine(options_.machine, error);
}

GameUser* DesignerSession::user() const { return DataSource::sharedDataSource()->getGameUser(); }

Slots* DesignerSession::machine() const { return user()->getCurrentSlots(); }

// The index is set before the checks, so after a false return the refused machine is still the
// player's current one.
bool DesignerSession::chooseMachine(int index, std::string* error) {
    GameUser* player = user();
    // Every machine's strips are shuffled from the seed itself, whichever machines a command
    // built before it, so machine 1 has the same strips in every command at the same seed.
    Slots* built = SlotsHandler::sharedSlotsHandler()->getSlotsWithID(index);
    // Seeding must come before the machine is selected and fetched below. A machine that is
    // already loaded keeps its strips, and the generator then runs on from where it was.
    if (built && !built->isLoaded()) vantorel::seedProcessRandom(static_cast<long>(options_.seed));
    player->setCurrentSlotsIndex(index);
    Slots* slots = player->getCurrentSlots();
    const std::string name = "machine " + std::to_string(index);
    if (!slots) {
        *error = name + " has no settings (GameConfig/Slots_" + std::to_string(index) + ")";
        return false;
    }
    for (int k = 0; k < kReelCount; ++k) {
        Reel* reel = slots->getReel(k);
        if (!reel || reel->getRowCount() <= 0) {
            *error = name + ": reel " + std::to_string(k) + " has no rows (ReelSymbolsCount)";
            return false;
        }
        // A strip must hold at least as many cells as the reel shows: with 5 shown, 4 cells are
        // refused and 5 are enough.
        if (reel->getSymbolCount() < reel->getTotalSymbolsCount()) {
            *error = name + ": reel " + std::to_string(k) + " holds " + std::to_string(reel->getSymbolCount()) +
                     " cells, fewer than the " + std::to_string(reel->getTotalSymbolsCount()) + " it shows";
            return false;
        }
    }
    if (slots->getLinesCount() <= 0) {
        *error = name + " has no pay lines (LineCount, LineCfg)";
        return false;
    }
    // Recorded only after every check has passed, and once per machine, so addStrips lists no
    // machine twice when a command goes back to it.
    if (std::find(impl_->machines.begin(), impl_->machines.end(), index) == impl_->machines.end())
        impl_->machines.push_back(index);
    return true;
}

std::unique_ptr<tools::CompiledMachine> DesignerSession::compile(std::string* error) const {
    return tools::CompiledMachine::compile(machine(), error);
}

// Looked up by the slots id, which the machine section of a report prints separately from the
// machine index.
tools::BonusModel DesignerSession::bonus() const { return tools::BonusModel::forMachine(machine()->getSlotsID()); }

// Lists the machines in the order chooseMachine accepted them. The one named by --machine keeps
// the plain key "strips" even if another is current by now; after a start on machine 0, machine 1
// appears as "strips_machine_1".
void DesignerSession::addStrips(Report* report) const {
    for (int index : impl_->machines) {
        Slots* slots = SlotsHandler::sharedSlotsHandler()->getSlotsWithID(index);
        if (!slots) continue;
        Section& section = report->add(
            index == options_.machine ? "strips" : "strips_machine_" + std::to_string(index),
            "Strips of machine " + std::to_string(index) + " (display types, seed " + std::to_string(options_.seed) + ")");
        section.columns = {{"reel", "reel"}, {"length", "cells"}, {"cells", "display types"}};
        for (int k = 0; k < kReelCount; ++k) {
            Reel* reel = slots->getReel(k);
            std::vector<int> cells;
            if (reel)
                for (engine::Ref* item : *reel->getSymbolArray())
                    cells.push_back(static_cast<Symbol*>(item)->getShowSymbolType());
            section.rows.push_back({Cell::whole(k), Cell::whole(static_cast<long long>(cells.size())), Cell::list(cells)});
        }
    }
}

// Returns the code it was given, so a command can print its message and leave in one statement.
int fail(std::ostream& err, const char* command, const std::string& message, int code) {
    err << "slots-sim " << command << ": " << message << "\n";
    return code;
}

}  // namespace slots::sim
