#pragma once
// Shared set-up of the tools tests: the fixture machines and the shipped ones, built with a
// seeded generator so their strips repeat.

#include <string>

#include "kit/ProcessRandom.h"
#include "tests/model/ModelTestEnv.h"

namespace slots::test {

// Small machines with fixed strips: 0 (three rows, five lines, ties in the pay table), 1 (four
// rows, tall wilds, the wild fix) and 2 (no fifth reel, no row tally).
inline std::string toolsFixture() { return std::string(SLOTS_FIXTURES_DIR) + "/tools/content"; }
// Machines built for the expected-return examples.
inline std::string expectedFixture() { return std::string(SLOTS_FIXTURES_DIR) + "/tools/expected"; }

// Makes the machine current with its strips shuffled from `seed`.
inline Slots* seededMachine(ModelTestEnv& env, int machine, long seed) {
    env.user();  // the profile draws its card record first
    vantorel::seedProcessRandom(seed);
    return env.chooseMachine(machine);
}

}  // namespace slots::test
