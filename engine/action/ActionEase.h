#pragma once
// Eases wrap an interval action and warp its progress with a curve from Easing.h:
//   node->runAction(EaseSineOut::create(MoveTo::create(0.2f, p)));
//   EaseIn::create(ScaleTo::create(0.25f, 1.05f), 0.55f);   // power curve with rate 0.55
//   EaseElasticOut::create(action);                          // period 0.3 unless given

#include "engine/action/Action.h"
#include "engine/action/Easing.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] ActionInterval* getInnerAction() const { return inner_; }
    // The curve; subclasses (and the game's own eases) override it.
    [[nodiscard]] virtual float ease(float t) const = 0;

protected:
    bool initWithAction(ActionInterval* action);

    ActionInterval* inner_ = nullptr;  // retained
};

// A fixed curve.
template <float (*Curve)(float)>
class EaseCurve : public ActionEase {
public:
    static EaseCurve* create(ActionInterval* action) {
        if (!action) return nullptr;
        auto* e = new EaseCurve();
        e->initWithAction(action);
        return autoreleased(e);
    }
    [[nodiscard]] float ease(float t) const override { return Curve(t); }
};

// A curve with a parameter: the rate of the power curves, the period of the elastic ones.
template <float (*Curve)(float, float), int DefaultThousandths>
class EaseWithParameter : public ActionEase {
public:
    static EaseWithParameter* create(ActionInterval* action, float parameter = DefaultThousandths / 1000.0f) {
        if (!action) return nullptr;
        auto* e = new EaseWithParameter();
        e->initWithAction(action);
        e->parameter_ = parameter;
        return autoreleased(e);
    }
    [[nodiscard]] float ease(float t) const override { return Curve(t, parameter_); }
    [[nodiscard]] float getRate() const { return parameter_; }
    void setRate(float rate) { parameter_ = rate; }

private:
    float parameter_ = DefaultThousandths / 1000.0f;
};

using EaseIn = EaseWithParameter<easing::in, 2000>;
using EaseOut = EaseWithParameter<easing::out, 2000>;
using EaseInOut = EaseWithParameter<easing::inOut, 2000>;
using EaseSineIn = EaseCurve<easing::sineIn>;
using EaseSineOut = EaseCurve<easing::sineOut>;
using EaseSineInOut = EaseCurve<easing::sineInOut>;
using EaseExponentialIn = EaseCurve<easing::exponentialIn>;
using EaseExponentialOut = EaseCurve<easing::exponentialOut>;
using EaseExponentialInOut = EaseCurve<easing::exponentialInOut>;
using EaseBackIn = EaseCurve<easing::backIn>;
using EaseBackOut = EaseCurve<easing::backOut>;
using EaseBackInOut = EaseCurve<easing::backInOut>;
using EaseElasticIn = EaseWithParameter<easing::elasticIn, 300>;
using EaseElasticOut = EaseWithParameter<easing::elasticOut, 300>;
using EaseElasticInOut = EaseWithParameter<easing::elasticInOut, 300>;
using EaseBounceIn = EaseCurve<easing::bounceIn>;
using EaseBounceOut = EaseCurve<easing::bounceOut>;
using EaseBounceInOut = EaseCurve<easing::bounceInOut>;

}  // namespace engine
