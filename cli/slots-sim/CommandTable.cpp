#include "cli/slots-sim/Commands.h"

namespace slots::sim {

const std::vector<Command>& commandTable() {
    static const std::vector<Command> table = {
        {"play", "play a machine through the player profile and print the coin ledger",
         "  --data-dir DIR   the player's save folder (required; a second run continues it)\n"
         "  --machine N      machine index (default 0)\n"
         "  --spins N        spins to play, free spins then run out (default 100)\n"
         "  --seed N         seed of the random generator (default: the clock)\n"
         "  --content DIR    configuration lists instead of the build's content folder\n"
         "  --json           print the ledger as one JSON object\n"
         "  --unlock         play a machine above the player's level (designers)\n",
         false, runPlayCommand},
        {"par", "the PAR sheet: the designers' expected return beside the exact figures",
         "  --threads N      threads of the exact enumeration (default: every core)\n"
         "  --plot FILE.png  also draw the win distribution\n", true,
         runParCommand},
        {"simulate", "Monte Carlo: paid spins with their free spins and bonus games played out",
         "  --spins N        paid spins (default 10000000)\n"
         "  --threads N      threads (default: every core; the figures do not depend on it)\n"
         "  --count-free-spins  count the free spins won instead of playing them\n", true,
         runSimulateCommand},
        {"debug-spin", "the machine's own simulation with the simulation screen's figures",
         "  --spins N        spins per run (default 10000)\n"
         "  --runs N         runs; the first starts afresh, later ones add to its counts (default 1)\n"
         "  --with-win-control  let the profile's win control (--event) show its designed results\n", true,
         runDebugSpinCommand},
        {"designed", "designed results for win control, found by simulation",
         "  --min X, --max X line win in bets, steps of 0.1 (default 0)\n"
         "  --scatters N     scatters that trigger free spins (default 0)\n"
         "  --bonus N        bonus symbols that trigger the bonus game (default 0)\n"
         "  --count N        results wanted (default 1)\n"
         "  --spins N        spins to search at most (default 10000)\n", true,
         runDesignedCommand},
        {"wincontrol", "write the win-control Event and Result lists from a recipe",
         "  --recipe FILE    the recipe (see content/GameConfig/WinControl/Recipe.txt)\n"
         "  --out DIR        folder that gets Normal/, LongOff/, FirstCharge/\n", true,
         runWinControlCommand},
        {"money-test", "play from a new purse until the coins run out, every spin logged to CSV",
         "  --cap N          stop after this many spins (default and most 10000000)\n"
         "  (--data-dir is required: the CSV file goes there)\n", true,
         runMoneyTestCommand},
        {"levelup", "the level-up projection with levelup.csv",
         "  --max-level N    last level projected (default 170)\n"
         "  (--data-dir is required: levelup.csv goes there)\n", true,
         runLevelupCommand},
        {"eval", "one stop combination as the machine evaluates it",
         "  --stops a,b,c,d,e  the five stops (required)\n", true,
         runEvalCommand},
    };
    return table;
}

}  // namespace slots::sim
