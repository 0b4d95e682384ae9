/*
 * Runs a number label whose count is driven by a scheduled tick. Starting a count stores its two
 * ends and schedules updateNumber, which adds the eased share of the distance at each tick,
 * redraws through updateLabel and finally sets the exact target, unschedules itself and tells the
 * delegate. Without animation the target is stored and drawn in one go. The number is kept as a
 * double and turned into text only when drawn, so rounding in the format never feeds back into the
 * count.
 */
#include "ui/label/CCAnimateLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/run/Scheduler.h"

namespace {

// A count smaller than this (the float epsilon) is no count at all.
constexpr double kSmallestCount = 1.1920928955078125e-7;
// Whole numbers from here on, in the default format.
constexpr double kWholeNumbersFrom = 100000;
// Frame times summed in float miss round durations by a hair; a count this close to its end
// has ended (far below one frame).
constexpr float kTimeSlack = 1e-5f;
constexpr float kPi = 3.14159265358979f;

// Puts a comma before every third character counted from the right of `digits`.
std::string groupThousands(const std::string& digits) {
    // With "1234567" (n = 7) commas go in before i = 1 and i = 4, where 6 and 3 characters remain,
    // giving "1,234,567". The i > 0 test keeps "123" from becoming ",123".
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

CCAnimateLabel* CCAnimateLabel::create(const std::string& text, const std::string& prefix,
                                       const std::string& textureFile, const std::string& infix) {
    auto* label = new CCAnimateLabel();
    if (!label->initWithString(text, prefix, textureFile, infix)) {
        delete label;
        return nullptr;
    }
    return engine::autoreleased(label);
}

bool CCAnimateLabel::isCounting() const { return isScheduled(schedule_selector(CCAnimateLabel::updateNumber)); }

void CCAnimateLabel::updateLabelNumber(double from, double to, bool animated) {
    // Stops a running count first, so a new target or a direct value is not overwritten by the old
    // tick.
    unschedule(schedule_selector(CCAnimateLabel::updateNumber));
    from = std::max(0.0, from);
    to = std::max(0.0, to);
    if (animated && to - from > kSmallestCount) {
        // Progress restarts from zero along with the ends. Nothing is redrawn here: the old text
        // stays until the first tick.
        elapsed_ = 0;
        lastProgress_ = 0;
        fromNumber_ = from;
        toNumber_ = to;
        currentNumber_ = from;  // the count runs from the given start
        schedule(schedule_selector(CCAnimateLabel::updateNumber), updateInterval_);
        return;
    }
    // All three numbers take the target, so a later count starts from here. The delegate is not
    // called on this path.
    currentNumber_ = fromNumber_ = toNumber_ = to;
    updateLabel();
}

void CCAnimateLabel::updateLabelNumber(double to, bool animated) {
    fromNumber_ = currentNumber_;
    updateLabelNumber(currentNumber_, to, animated);
}

void CCAnimateLabel::setPerfectWidth(float width) {
    perfectWidth_ = width;
    updateLabel();
}

std::string CCAnimateLabel::formatNumber(double value, LabelFormat format) {
    char buffer[64];
    // The fraction is cut off, not rounded: 123456.78 shows as "123,456", and 12.9 in the integer
    // format as "12".
    if (value >= kWholeNumbersFrom || format == LabelFormatInteger) {
        // Counts stay far below the range of long long; the clamp keeps a wild value defined.
        const double whole = std::clamp(std::trunc(value), -9.0e18, 9.0e18);
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(whole));
        std::string text = buffer;
        if (!text.empty() && text[0] == '-') return "-" + groupThousands(text.substr(1));
        return groupThousands(text);
    }
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    const std::size_t point = text.find('.');
    std::string integer = text.substr(0, point);
    std::string sign;
    if (!integer.empty() && integer[0] == '-') {
        sign = "-";
        integer.erase(0, 1);
    }
    return sign + groupThousands(integer) + (point == std::string::npos ? "" : text.substr(point));
}

void CCAnimateLabel::updateLabel() {
    setString(formatNumber(currentNumber_, labelFormat_));
    if (perfectWidth_ > 0) {
        const float width = getContentSize().width;
        // A width of 400 with a perfect width of 280 gives scale 0.7; a width of 200 gives 1. The
        // scale is set again on every redraw because the text's width changes as digits are added.
        const float scale = width > 0 && perfectWidth_ / width < 1 ? perfectWidth_ / width : 1.0f;
        setScale(scale);
    }
}

float CCAnimateLabel::easedProgress(AnimateType type, float t, float r) {
    switch (type) {
        case AnimateTypeEaseIn: return std::pow(t, r);
        case AnimateTypeEaseOut: return std::pow(t, 1 / r);
        case AnimateTypeEaseInOut: {
            const float u = 2 * t;
            return u < 1 ? 0.5f * std::pow(u, r) : 1 - 0.5f * std::pow(2 - u, r);
        }
        // At t = 1 this gives 0.999, so the curve alone stops short of the target; updateNumber
        // closes the gap by setting the target at the end.
        case AnimateTypeExponentialIn: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)) - 0.001f;
        case AnimateTypeExponentialOut: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case AnimateTypeExponentialInOut: {
            const float u = 2 * t;
            return u < 1 ? 0.5f * std::pow(2.0f, 10 * (u - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (u - 1)));
        }
        case AnimateTypeSineIn: return 1 - std::cos(t * kPi / 2);
        case AnimateTypeSineOut: return std::sin(t * kPi / 2);
        case AnimateTypeSineInOut: return -0.5f * (std::cos(kPi * t) - 1);
        default: return t;
    }
}

void CCAnimateLabel::updateNumber(float dt) {
    elapsed_ += dt;
    // The lower bound on the duration avoids dividing by zero: with a duration of 0, a tick with
    // any real dt goes straight to t = 1.
    const float t = std::clamp(elapsed_ / std::max(duration_, 1.1920929e-7f), 0.0f, 1.0f);
    const float eased = easedProgress(animateType_, t, easeRate_);
    const double delta = toNumber_ - fromNumber_;
    // Only the progress gained since the last tick is added. Counting 0 to 100 linearly over 1.5
    // s, a tick of 0.15 s adds 10.
    double step = double(eased - lastProgress_) * delta;
    const bool whole = currentNumber_ >= kWholeNumbersFrom || labelFormat_ == LabelFormatInteger;
    // Keeps slow stretches of a curve visibly moving. The count can therefore run ahead of the
    // curve and end early: 0 to 3 in whole numbers is done by the third tick.
    step = std::max(step, whole ? 1.0 : 0.01);
    currentNumber_ += step;
    lastProgress_ = eased;
    if (elapsed_ + kTimeSlack < duration_ && currentNumber_ < toNumber_) {
        updateLabel();
        return;
    }
    fromNumber_ = currentNumber_ = toNumber_;
    updateLabel();
    // Unscheduling comes before the delegate call, so a delegate that starts the next count does
    // not have it cancelled here.
    unschedule(schedule_selector(CCAnimateLabel::updateNumber));
    if (delegate_) delegate_->animatedLabelDidUpdated(this);
}
