/*
 * Sends each draw through one process-wide function pointer that setRandomSource swaps; null puts
 * lrand48 back.
 */
#include "engine/core/Random.h"

#include <cstdlib>

namespace engine {

namespace {
long defaultSource() { return lrand48(); }
RandomSource gSource = &defaultSource;
}  // namespace

void setRandomSource(RandomSource source) { gSource = source ? source : &defaultSource; }

long nextRandom() { return gSource(); }

}  // namespace engine
