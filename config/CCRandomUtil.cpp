#include "config/CCRandomUtil.h"

#include <cmath>

#include "kit/ProcessRandom.h"

namespace {
long next() {
    vantorel::ensureRandomSeeded(vantorel::RandomSource::Model);
    return vantorel::nextProcessRandom();
}
}  // namespace

int CCRandomUtil::randomRangeInt(int low, int high) {
    // 64 bits: high - low + 1 overflows int for wide ranges; an empty range would divide by zero.
    long long span = static_cast<long long>(high) - low + 1;
    if (span <= 0) return low;
    return static_cast<int>(low + next() % span);
}

int CCRandomUtil::randomInt(int high) {
    if (high < 0) return 0;
    return static_cast<int>(next() % (static_cast<long long>(high) + 1));
}

float CCRandomUtil::randomRangeFloat(float low, float high) {
    double u = static_cast<double>(next()) / 2147483648.0;
    float v = static_cast<float>(low + u * (static_cast<double>(high) - low));
    // Rounding to float may land on `high` itself; the interval is half-open.
    if (high > low && v >= high) v = std::nextafter(high, low);
    return v;
}
