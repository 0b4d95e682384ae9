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
         "  --json           print the ledger as one JSON object\n",
         runPlayCommand},
    };
    return table;
}

}  // namespace slots::sim
