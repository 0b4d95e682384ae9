#pragma once
// The steps that spin the free face of the daily wheel and claim its summary, shared by the
// wheel's own script and the whole-game tour. Moments: wheel-ready, wheel-spinning,
// wheel-stopped, wheel-summary, wheel-claimed. With a ledger the claimed total is booked.

#include <functional>

#include "app/harness/CoinLedger.h"
#include "app/harness/ScriptSteps.h"

class DailySlotsLayer;

namespace slots::harness {

// `wheel` finds the wheel screen (null while it is not up).
void addDailyWheelSteps(StepScript& script, std::function<DailySlotsLayer*()> wheel, CoinLedger* ledger);

}  // namespace slots::harness
