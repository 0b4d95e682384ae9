#pragma once
// The designers' simulation of a machine: long runs of spins through the machine's own draw and
// evaluation (debugSpin) with the figures the simulation screen lists, and the generator of
// designed results for win control (testWinningDetails). Both run on the current machine of
// the real player profile and leave the profile's spins-since-intervention counter as they
// found it, so a designer's run does not move the player's win control.

#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "model/rules/Slots.h"

namespace slots::tools {

// One figure of the simulation as the screen lists it.
struct TestingCaption {
    const char* key;      // key in the machine's testingResult
    const char* caption;  // the screen's caption, followed by the value
    bool rate;            // "%0.8f" rather than a whole count
};
// Every listed figure, in the screen's order.
const std::vector<TestingCaption>& testingCaptions();
// The line that opens the listing.
inline constexpr const char* kTestingHeader = "===============test================";

// Simulates `spins` spins on the machine (no intervention asked; diamonds give no experience;
// the tall-wild fix on machine 1) and adds the counts to its testingResult, or starts a new one
// with `reset`; the rates describe this run alone. Rates over zero spins or zero wins are 0.
void debugSpin(Slots* slots, int spins, bool reset);
// The machine's testingResult becomes a new empty dictionary.
void clearTestData(Slots* slots);
// The machine's testingResult as a dictionary (null before the first run).
engine::Dictionary* testingResultOf(const Slots* slots);
// The screen's listing of the testingResult: the header, then "caption value" per line.
std::string formatTestingResult(const engine::Dictionary* testingResult);

// `count` designed results whose line win lies in [minRate, maxRate] bets (steps of 0.1) with
// exactly `scatters` scatters and `bonusSymbols` bonus symbols (each counted only when it
// triggers), in random order; null when 10,000 simulated spins did not yield them. Each is
// {"BonusSymbolCount", "ScatterSymbolCount", "WinRate" ("%0.1f"), "WinningReels" (per reel
// every drawn cell, hidden ones included, as decimal display types)}. Results of earlier runs
// are kept per machine and served first when there are plenty.
engine::Array* testWinningDetails(Slots* slots, float minRate, float maxRate, int scatters, int bonusSymbols, int count);
// Spins a designed-result search simulates at most.
inline constexpr int kDesignedResultSpins = 10000;
// Drops the kept designed results (tests; a machine whose strips changed).
void purgeDesignedResultCache();

}  // namespace slots::tools
