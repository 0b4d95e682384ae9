#pragma once
// Easing curves: progress t in [0, 1] to eased progress. Every curve gives exactly 0 at t = 0
// and 1 at t = 1; back and elastic curves overshoot in between.

namespace engine::easing {

float linear(float t);
// Power curves with an exponent `rate` (2 = quadratic, 3 = cubic ...).
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
// Overshoot of 1.70158 (about 10 % past the end).
float backIn(float t);
float backOut(float t);
float backInOut(float t);
// `period` of the oscillation in units of the duration, usually 0.3.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

}  // namespace engine::easing
