#pragma once
// A sprite-frame number label that shows a number with thousands separators and counts from one
// value to another along an easing curve. A count never lasts longer than its duration, never
// overshoots its target and moves at least one unit (or one hundredth) per tick; counting down
// is never animated. With a perfect width the label shrinks to fit it, never grows.

#include "ui/label/CCAnimateLabelDelegate.h"
#include "ui/label/VnLabelSpriteFrame.h"

enum LabelFormat : int {
    LabelFormatDefault = 1,  // two decimals below 100000, whole numbers from 100000 on
    LabelFormatInteger = 2,  // always whole numbers
};

// Easing of a count; any other value counts linearly.
enum AnimateType : int {
    AnimateTypeLinear = 1,
    AnimateTypeEaseIn = 2,
    AnimateTypeEaseOut = 3,
    AnimateTypeEaseInOut = 4,
    AnimateTypeExponentialIn = 5,
    AnimateTypeExponentialOut = 6,
    AnimateTypeExponentialInOut = 7,
    AnimateTypeSineIn = 8,
    AnimateTypeSineOut = 9,
    AnimateTypeSineInOut = 10,
};

class CCAnimateLabel : public vantorel::VnLabelSpriteFrame {
public:
    static CCAnimateLabel* create(const std::string& text, const std::string& prefix, const std::string& textureFile,
                                  const std::string& infix = {});

    [[nodiscard]] virtual CCAnimateLabelDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(CCAnimateLabelDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] virtual LabelFormat getLabelFormat() const { return labelFormat_; }
    virtual void setLabelFormat(LabelFormat format) { labelFormat_ = format; }
    [[nodiscard]] virtual AnimateType getAnimateType() const { return animateType_; }
    virtual void setAnimateType(AnimateType type) { animateType_ = type; }
    [[nodiscard]] virtual float getMaxNumber() const { return maxNumber_; }
    virtual void setMaxNumber(float number) { maxNumber_ = number; }
    [[nodiscard]] virtual float getUpdateInterval() const { return updateInterval_; }
    virtual void setUpdateInterval(float seconds) { updateInterval_ = seconds; }
    [[nodiscard]] virtual float getEaseRate() const { return easeRate_; }
    virtual void setEaseRate(float rate) { easeRate_ = rate; }
    [[nodiscard]] virtual float getElapsed() const { return elapsed_; }
    virtual void setElapsed(float seconds) { elapsed_ = seconds; }
    [[nodiscard]] virtual float getDuration() const { return duration_; }
    virtual void setDuration(float seconds) { duration_ = seconds; }

    // Counts from `from` to `to` (both at least 0); without animation, or downwards, the target
    // shows at once.
    void updateLabelNumber(double from, double to, bool animated);
    // Counts on from the number shown.
    void updateLabelNumber(double to, bool animated);
    void setPerfectWidth(float width);
    [[nodiscard]] float getPerfectWidth() const { return perfectWidth_; }
    // Shows the current number in the label's format.
    void updateLabel();
    // The count tick; dt in seconds.
    void updateNumber(float dt);

    [[nodiscard]] double getCurrentNumber() const { return currentNumber_; }
    [[nodiscard]] double getFromNumber() const { return fromNumber_; }
    [[nodiscard]] double getToNumber() const { return toNumber_; }
    [[nodiscard]] bool isCounting() const;

    // The number as the label writes it ("1,234.50", "100,000").
    [[nodiscard]] static std::string formatNumber(double value, LabelFormat format);
    // Eased progress of a count for linear progress t (0 to 1) and power-curve rate.
    [[nodiscard]] static float easedProgress(AnimateType type, float t, float rate);

protected:
    CCAnimateLabel() = default;

private:
    CCAnimateLabelDelegate* delegate_ = nullptr;  // not retained
    LabelFormat labelFormat_ = LabelFormatDefault;
    AnimateType animateType_ = AnimateTypeSineIn;
    float maxNumber_ = 1000000000.0f;  // kept for callers; the count does not consult it
    float updateInterval_ = 0;         // seconds between ticks, 0 = every frame
    float easeRate_ = 3.0f;            // exponent of the power curves
    float elapsed_ = 0;                // seconds since the count started
    float duration_ = 1.5f;            // seconds
    double fromNumber_ = 0;
    double toNumber_ = 0;
    double currentNumber_ = 0;
    float lastProgress_ = 0;           // eased progress at the previous tick
    float perfectWidth_ = -1;          // not positive: no fitting
};
