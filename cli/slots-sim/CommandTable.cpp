#include "cli/slots-sim/Commands.h"

#include <deque>
#include <string>

#include "cli/slots-sim/DesignerSession.h"

namespace slots::sim {

namespace {
// A designer command's usage: its own options, then the common ones.
const char* withCommon(const char* own) {
    static std::deque<std::string> kept;  // stable addresses
    kept.push_back(std::string(own) + commonUsage());
    return kept.back().c_str();
}
}  // namespace

const std::vector<Command>& commandTable() {
    static const std::vector<Command> table = {
        {"play", "play a machine through the player profile and print the coin ledger",
         "  --data-dir DIR   the player's save folder (required; a second run continues it)\n"
         "  --machine N      machine index (default 0)\n"
         "  --spins N        spins to play, free spins then run out (default 100)\n"
         "  --seed N         seed of the random generator (default: the clock)\n"
         "  --content DIR    configuration lists instead of the build's content folder\n"
         "  --json           print the ledger as one JSON object\n",
         runPlayCommand},
        {"par", "the PAR sheet: the designers' expected return beside the exact figures",
         withCommon("  --threads N      threads of the exact enumeration (default: every core)\n"
                    "  --plot FILE.png  also draw the win distribution\n"),
         runParCommand},
        {"simulate", "Monte Carlo: paid spins with their free spins and bonus games played out",
         withCommon("  --spins N        paid spins (default 10000000)\n"
                    "  --threads N      threads (default: every core; the figures do not depend on it)\n"
                    "  --count-free-spins  count the free spins won instead of playing them\n"),
         runSimulateCommand},
        {"debug-spin", "the machine's own simulation with the simulation screen's figures",
         withCommon("  --spins N        spins per run (default 10000)\n"
                    "  --runs N         runs; the first starts afresh, later ones add to its counts (default 1)\n"),
         runDebugSpinCommand},
        {"designed", "designed results for win control, found by simulation",
         withCommon("  --min X, --max X line win in bets, steps of 0.1 (default 0)\n"
                    "  --scatters N     scatters that trigger free spins (default 0)\n"
                    "  --bonus N        bonus symbols that trigger the bonus game (default 0)\n"
                    "  --count N        results wanted (default 1)\n"),
         runDesignedCommand},
        {"wincontrol", "write the win-control Event and Result lists from a recipe",
         withCommon("  --recipe FILE    the recipe (see content/GameConfig/WinControl/Recipe.txt)\n"
                    "  --out DIR        folder that gets Normal/, LongOff/, FirstCharge/\n"),
         runWinControlCommand},
        {"money-test", "play from a new purse until the coins run out, every spin logged to CSV",
         withCommon("  --cap N          stop after this many spins (default and most 10000000)\n"
                    "  (--data-dir is required: the CSV file goes there)\n"),
         runMoneyTestCommand},
        {"levelup", "the level-up projection with levelup.csv",
         withCommon("  --max-level N    last level projected (default 170)\n"
                    "  (--data-dir is required: levelup.csv goes there)\n"),
         runLevelupCommand},
        {"eval", "one stop combination as the machine evaluates it",
         withCommon("  --stops a,b,c,d,e  the five stops (required)\n"), runEvalCommand},
    };
    return table;
}

}  // namespace slots::sim
