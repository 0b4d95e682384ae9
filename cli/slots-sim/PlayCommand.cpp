// slots-sim play: a session on the real profile path, with its coin ledger.

#include <cstdio>
#include <limits>
#include <ostream>

#include "cli/slots-sim/AutoPlayer.h"
#include "cli/slots-sim/Commands.h"
#include "cli/slots-sim/Options.h"
#include "cli/slots-sim/Progress.h"
#include "cli/slots-sim/SimSetup.h"
#include "config/GameConfig.h"
#include "model/data/DataSource.h"
#include "model/rules/SlotsHandler.h"
#include "kit/ProcessRandom.h"
#include "platform/desktop/DesktopHost.h"

namespace slots::sim {

namespace {

struct PlayArgs {
    SimPaths paths;
    PlayOptions play;
    bool seeded = false;
    long seed = 0;
    bool json = false;
    bool unlock = false;  // designers: play a machine above the player's level
};

bool parseArgs(const std::vector<std::string>& args, PlayArgs* out, std::string* error) {
    Options options;
    if (!options.parse(args,
                       {{"--data-dir", true},
                        {"--content", true},
                        {"--machine", true},
                        {"--spins", true},
                        {"--seed", true},
                        {"--json", false},
                        {"--unlock", false}},
                       error))
        return false;
    long long seed = 0;
    if (!options.integer("--machine", 0, 999, &out->play.machine, error) ||
        !options.integer("--spins", 0LL, 1LL << 40, &out->play.spins, error) ||
        !options.integer("--seed", static_cast<long long>(std::numeric_limits<long>::min()),
                         static_cast<long long>(std::numeric_limits<long>::max()), &seed, error))
        return false;
    out->seeded = options.has("--seed");
    out->seed = static_cast<long>(seed);
    out->json = options.has("--json");
    out->unlock = options.has("--unlock");
    out->paths.dataDir = options.text("--data-dir");
    out->paths.contentDir = options.text("--content");
    if (out->paths.dataDir.empty()) {
        *error = "--data-dir is required";
        return false;
    }
    return true;
}

// A player can play neither a machine that is only announced (no settings or no reels) nor
// one above their level; designers may lift the second with --unlock.
bool machineIsPlayable(const PlayArgs& args, std::string* error) {
    const int index = args.play.machine;
    const int playable = GameConfig::sharedGameConfig()->getSlotsCount();
    Slots* machine = SlotsHandler::sharedSlotsHandler()->getSlotsWithID(index);
    const std::string name = "machine " + std::to_string(index);
    if (index >= playable || !machine) {
        *error = name + " cannot be played: " +
                 (index < playable + GameConfig::sharedGameConfig()->getComingSoonCount() ? "it is coming soon and has no reels"
                                                                                          : "the content has no such machine") +
                 " (playable: 0 to " + std::to_string(playable - 1) + ")";
        return false;
    }
    const int level = DataSource::sharedDataSource()->getGameUser()->getLevel();
    if (!args.unlock && machine->getUnlockLevel() > level) {
        *error = name + " unlocks at level " + std::to_string(machine->getUnlockLevel()) + " and the player is level " +
                 std::to_string(level) + " (--unlock plays it anyway)";
        return false;
    }
    return true;
}

void printLedger(const Ledger& l, const PlayArgs& args, std::ostream& out) {
    char line[1024];
    if (args.json) {
        std::snprintf(line, sizeof line,
                      "{\"machine\": %d, \"spins\": %lld, \"freeSpins\": %lld, \"bonusGames\": %lld, "
                      "\"coinsAtStart\": %lld, \"bets\": %lld, \"lineWins\": %lld, \"bonusWins\": %lld, "
                      "\"levelUpCoins\": %lld, \"purchases\": %lld, \"purchaseCount\": %lld, \"coinsAtEnd\": %lld, "
                      "\"expectedCoins\": %lld, \"balanced\": %s, \"level\": %d, \"experience\": %d, "
                      "\"experienceNeeded\": %d}\n",
                      args.play.machine, l.spins, l.freeSpins, l.bonusGames, l.coinsAtStart, l.bets, l.lineWins,
                      l.bonusWins, l.levelUpCoins, l.purchases, l.purchaseCount, l.coinsAtEnd, l.expectedCoins(),
                      l.balances() ? "true" : "false", l.level, l.experience, l.experienceNeeded);
        out << line;
        return;
    }
    std::snprintf(line, sizeof line,
                  "machine %d: %lld spins (%lld free), %lld bonus games\n"
                  "  coins at start   %14lld\n"
                  "  bets             %14lld\n"
                  "  line wins        %14lld\n"
                  "  bonus wins       %14lld\n"
                  "  level-up coins   %14lld\n"
                  "  purchases        %14lld  (%lld bought)\n"
                  "  coins at end     %14lld\n"
                  "  level %d, experience %d of %d\n"
                  "  ledger %s\n",
                  args.play.machine, l.spins, l.freeSpins, l.bonusGames, l.coinsAtStart, l.bets, l.lineWins, l.bonusWins,
                  l.levelUpCoins, l.purchases, l.purchaseCount, l.coinsAtEnd, l.level, l.experience, l.experienceNeeded,
                  l.balances() ? "balances" : "DOES NOT BALANCE");
    out << line;
    if (!l.balances()) out << "  expected " << l.expectedCoins() << " coins at end\n";
}

}  // namespace

int runPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PlayArgs parsed;
    std::string error;
    if (!parseArgs(args, &parsed, &error)) {
        err << "slots-sim play: " << error << "\n";
        return 2;
    }
    // Loading the save data asks the host for the app version: install it first.
    slots::desktop::DesktopHostOptions hostOptions;
    hostOptions.dataFolder = parsed.paths.dataDir;
    slots::desktop::DesktopHost host(hostOptions);
    vantorel::VnHostBridge* previous = vantorel::VnHostBridge::install(&host);
    int code = 0;
    if (!prepareSimulation(parsed.paths, &error)) {
        err << "slots-sim play: " << error << "\n";
        code = 1;
    } else if (!machineIsPlayable(parsed, &error)) {
        err << "slots-sim play: " << error << "\n";
        code = 1;
    } else {
        if (parsed.seeded)
            vantorel::seedProcessRandom(parsed.seed);
        else  // say which, so the run can be repeated with --seed
            (parsed.json ? err : out) << "seed " << vantorel::seedProcessRandomFromEntropy() << "\n";
        Ledger ledger;
        bool ok = false;
        {
            ProgressBar bar("play");
            const long long total = parsed.play.spins;
            if (total > 0)
                parsed.play.progress = [&bar, total](long long done) {
                    bar.update(static_cast<double>(done) / static_cast<double>(total));
                };
            ok = playSession(parsed.play, &ledger, &error);
        }
        if (!ok) {
            err << "slots-sim play: " << error << "\n";
            code = 1;
        } else {
            printLedger(ledger, parsed, out);
            code = ledger.balances() ? 0 : 3;
        }
    }
    releaseSimulation();
    vantorel::VnHostBridge::install(previous);
    return code;
}

}  // namespace slots::sim
