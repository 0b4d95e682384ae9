#pragma once
// Stops that give a wanted kind of result on the player's current machine, found with the
// designer tools' evaluator (the same figures `slots-sim eval` prints). Harness screens hand
// them to the profile's one-shot stop override, so the spin itself runs as in play.

#include <array>
#include <optional>
#include <string>

#include "model/rules/Slots.h"
#include "model/rules/SlotsTypes.h"

namespace slots::harness {

enum class WantedResult {
    NoWin,        // nothing won: no line, no diamond, no feature
    LineWin,      // a small line win, no tier, no feature
    FiveOfAKind,  // five of a kind below the big-win tier, else any five-symbol line win
    BigWin,       // at least 5 and under 10 bets, no feature
    MegaWin,      // at least 10 and under 15 bets
    FreeSpins,    // scatters award free spins (no bonus game)
    BonusGame,    // three bonus symbols (no free spins)
};

// The result's name as the harness shows it ("five of a kind").
const char* wantedResultName(WantedResult wanted);

// Searches random stops (from a generator of its own, so play's draws stay as they are);
// empty with a reason when none was found in `tries`.
std::optional<std::array<int, kReelCount>> findStopsFor(WantedResult wanted, Slots* machine, std::string* error,
                                                        unsigned seed = 1, int tries = 400000);

}  // namespace slots::harness
