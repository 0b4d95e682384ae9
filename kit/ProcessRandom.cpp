#include "kit/ProcessRandom.h"

#include <cstdlib>
#include <ctime>

#include "engine/core/Random.h"

namespace vantorel {

namespace {
bool gModelSeeded = false;
bool gKitSeeded = false;

// The engine's own picks (random array elements) count as model draws.
long engineSource() {
    ensureRandomSeeded(RandomSource::Model);
    return lrand48();
}

struct InstallEngineSource {
    InstallEngineSource() { engine::setRandomSource(&engineSource); }
} gInstall;
}  // namespace

void ensureRandomSeeded(RandomSource source) {
    bool& flag = source == RandomSource::Model ? gModelSeeded : gKitSeeded;
    if (flag) return;
    srand48(static_cast<long>(std::time(nullptr)));
    flag = true;
}

void seedProcessRandom(long seed) {
    srand48(seed);
    gModelSeeded = true;
    gKitSeeded = true;
}

long nextProcessRandom() { return lrand48(); }

}  // namespace vantorel
