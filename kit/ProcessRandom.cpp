#include "kit/ProcessRandom.h"

#include <sys/types.h>

#if __has_include(<sys/random.h>)
#include <sys/random.h>
#define SLOTS_HAS_GETRANDOM 1
#endif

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

// 48 bits from the kernel's entropy pool; std::random_device stands in should getrandom fail.
long long entropy48() {
    unsigned char bytes[6] = {};
    ssize_t got = 0;
#ifdef SLOTS_HAS_GETRANDOM
    while (got < static_cast<ssize_t>(sizeof bytes)) {
        ssize_t n = getrandom(bytes + got, sizeof bytes - static_cast<std::size_t>(got), 0);
        if (n <= 0) break;
        got += n;
    }
#endif
    long long value = 0;
    if (got == static_cast<ssize_t>(sizeof bytes)) {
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
