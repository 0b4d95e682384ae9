/*
 * Reshapes linear progress t, running from 0 to 1, into eased progress, without any shared state.
 * With positive rates the curves start at 0 and end at 1, but the back and elastic ones leave that
 * range on the way, so callers must accept values below 0 or above 1.
 */
#include "engine/action/Easing.h"

#include <cmath>

namespace engine::easing {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;

// The usual four-parabola bounce, rising to 1 at t = 1.
float bounce(float t) {
    // The pieces meet at 1: this one reaches 1 at t = 1 / 2.75, where the next starts from 0.25 +
    // 0.75.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float linear(float t) { return t; }

float in(float t, float rate) { return std::pow(t, rate); }

// The inverse of in: rate 2 turns 0.25 into 0.5. A zero rate would divide by zero, so it falls
// back to linear.
float out(float t, float rate) { return rate == 0 ? t : std::pow(t, 1 / rate); }

float inOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float sineIn(float t) { return t >= 1 ? 1 : 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float sineInOut(float t) { return t >= 1 ? 1 : -0.5f * (std::cos(kPi * t) - 1); }

float exponentialIn(float t) {
    // The ends are set by hand because the power misses them: at t = 0 it gives 2 to the -10,
    // about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::pow(2.0f, 10 * (t - 1));
}

float exponentialOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return 1 - std::pow(2.0f, -10 * t);
}

float exponentialInOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

float backIn(float t) {
    if (t >= 1) return 1;
    // Negative early on: t = 0.5 gives about -0.088, a pull back before the rise.
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

float backOut(float t) {
    if (t >= 1) return 1;
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float backInOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float o = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return t * t * ((o + 1) * t - o) / 2;
    t -= 2;
    return t * t * ((o + 1) * t + o) / 2 + 1;
}

float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    if (period <= 0) period = 0.3f;
    // The quarter-period shift puts the sine at -1 when the original t nears 1, so the negated
    // result arrives at 1.
    float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    if (period <= 0) period = 0.3f;
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    if (period <= 0) period = 0.3f * 1.5f;
    float s = period / 4;
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) * 0.5f + 1;
}

float bounceIn(float t) { return 1 - bounce(1 - t); }
float bounceOut(float t) { return bounce(t); }
float bounceInOut(float t) {
    // Each half runs a full bounce at half height, the first one mirrored, and they meet at 0.5.
    if (t < 0.5f) return (1 - bounce(1 - 2 * t)) * 0.5f;
    return bounce(2 * t - 1) * 0.5f + 0.5f;
}

}  // namespace engine::easing
