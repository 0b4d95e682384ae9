#pragma once
// Report sections shared by the commands that count spins (par's exact figures and simulate's
// Monte Carlo ones), so both print the same figures under the same keys.

#include "cli/slots-sim/Report.h"
#include "tools/CompiledMachine.h"
#include "tools/WinStats.h"

namespace slots::sim {

// "features", "tiers" and "distribution" from the counts of every spin.
void addSpinCountSections(Report* report, const tools::SpinCounts& counts);
// "machine": what was compiled.
void addMachineSection(Report* report, const tools::CompiledMachine& machine, long long seed);

}  // namespace slots::sim
