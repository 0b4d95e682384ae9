/*
 * Turns outputs of the process-wide generator into booleans, floats and integers. Floating draws
 * go through unit() and integer draws take the output modulo the span; both seed first, so callers
 * need no set-up call. Bounds may come in either order, and equal bounds return that value without
 * a draw.
 */
#include "kit/VnRandomHelper.h"

#include <algorithm>

#include "kit/ProcessRandom.h"

namespace vantorel {

void VnRandomHelper::initialize() { ensureRandomSeeded(RandomSource::Kit); }

double VnRandomHelper::unit() {
    initialize();
    return static_cast<double>(nextProcessRandom()) / 2147483648.0;
}

bool VnRandomHelper::randomBool() { return unit() >= 0.5; }

float VnRandomHelper::random0_1() {
    // Narrowing to float can round the largest draws up to 1.0; keep the interval half-open.
    float u = static_cast<float>(unit());
    return u < 1.0f ? u : 0.99999994f;
}

float VnRandomHelper::randomPercent() { return random0_1() * 100.0f; }

int VnRandomHelper::randomIntBetween(int a, int b) {
    int lo = std::min(a, b), hi = std::max(a, b);
    if (lo == hi) return lo;
    initialize();
    long long span = static_cast<long long>(hi) - lo;  // 64 bits: the span of two ints may not fit
    // The remainder runs from 0 to span - 1: for 3 and 7 the span is 4 and the result is 3 to 6.
    return static_cast<int>(lo + nextProcessRandom() % span);
}

int VnRandomHelper::randomIntRange(int centre, int radius) {
    return randomIntBetween(centre - radius, centre + radius);
}

int VnRandomHelper::randomInt(int n) { return n > 0 ? randomIntBetween(0, n) : randomIntBetween(n, 0); }

float VnRandomHelper::randomFloatBetween(float a, float b) {
    float lo = std::min(a, b), hi = std::max(a, b);
    if (lo == hi) return lo;
    float v = static_cast<float>(lo + unit() * (static_cast<double>(hi) - lo));
    // Narrowing to float can land on hi; lo is returned then, so hi stays excluded.
    return v < hi ? v : lo;
}

float VnRandomHelper::randomFloatRange(float centre, float radius) {
    return randomFloatBetween(centre - radius, centre + radius);
}

float VnRandomHelper::randomFloat(float x) { return randomFloatBetween(0, x); }

}  // namespace vantorel
