#pragma once
// The steps a script plays in the lobby, shared by the lobby's own script and the whole-game
// tour: the hourly coins collected through their button, and a machine opened by the start
// button of its map node (its game scene follows through a fade).

#include <string>

#include "app/harness/CoinLedger.h"
#include "app/harness/ScriptSteps.h"
#include "scenes/lobby/LobbyLayer.h"

namespace slots::harness {

// The lobby running and entered, or null; not `other` (a lobby left earlier, which a return from
// a machine replaces by a new one).
LobbyLayer* enteredLobby(const LobbyLayer* other = nullptr);

// Waits for the hourly button to offer its coins (`readyMoment`), taps it, and once the coins
// have flown checks the credit and the countdown (`collectedMoment`). With a ledger the coins
// are booked.
void addHourlyCoinsSteps(StepScript& script, CoinLedger* ledger, const std::string& readyMoment,
                         const std::string& collectedMoment);

// Taps the start button of the machine's map node, which must be open, and waits for its game
// scene at rest (`moment`).
void addOpenMachineSteps(StepScript& script, int machine, const std::string& moment);

}  // namespace slots::harness
