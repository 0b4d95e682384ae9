#include "kit/ProcessRandom.h"

#include <cstddef>  // before <sys/random.h>: emscripten's copy uses size_t without defining it
#include <sys/random.h>

#include <cstdlib>
#include <random>

#include "engine/core/Random.h"

namespace vantorel {

namespace {
bool gSeeded = false;

constexpr long long kStateMask = (1LL << 48) - 1;
constexpr long long kFirstStateSeed = 1LL << 32;

// The engine's own picks (random array elements) count as model draws.
long engineSource() {
    ensureRandomSeeded(RandomSource::Model);
    return lrand48();
}

struct InstallEngineSource {
    InstallEngineSource() { engine::setRandomSource(&engineSource); }
} gInstall;

// 48 bits from the system's entropy (the kernel's pool; the browser's crypto in the web build,
// which has getentropy but no getrandom); std::random_device stands in should it fail.
long long entropy48() {
    unsigned char bytes[6] = {};
    long long value = 0;
    if (getentropy(bytes, sizeof bytes) == 0) {
        for (unsigned char b : bytes) value = (value << 8) | b;
    } else {
        std::random_device device;
        value = (static_cast<long long>(device()) << 16) ^ static_cast<long long>(device());
    }
    return value & kStateMask;
}
}  // namespace

void ensureRandomSeeded(RandomSource /*source*/) {
    if (!gSeeded) seedProcessRandomFromEntropy();
}

void seedProcessRandom(long long seed) {
    if (seed >= -(1LL << 31) && seed < kFirstStateSeed) {
        srand48(static_cast<long>(seed));
    } else {
        long long state = seed & kStateMask;
        unsigned short xsubi[3] = {static_cast<unsigned short>(state & 0xffff),
                                   static_cast<unsigned short>((state >> 16) & 0xffff),
                                   static_cast<unsigned short>((state >> 32) & 0xffff)};
        seed48(xsubi);
    }
    gSeeded = true;
}

long long seedProcessRandomFromEntropy() {
    long long seed = entropy48();
    // The few states below 2^32 would read back as srand48 seeds: draw again.
    while (seed < kFirstStateSeed) seed = entropy48();
    seedProcessRandom(seed);
    return seed;
}

long nextProcessRandom() { return lrand48(); }

}  // namespace vantorel
